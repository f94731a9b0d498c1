#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"

namespace daily {
// The side businesses' and the daily gift's countdown: the game's countdown text
// (Korvel::Helpers::CountdownText), held at zero once the end has passed.
std::string CountdownText(engine::TimeSpan remaining);
// The side businesses' popups' countdown to the end of the current town's 24-hour period: activates
// `timer` and writes the time left into the text below it once a second, the period's start read
// anew from `periodStart` each time; ends once the period is over, the text keeping its last value.
engine::Routine CountdownToPeriodEnd(engine::Handle<engine::GameObject> timer,
                                     engine::DateTime (*periodStart)(int worldId));
// A remote number as a whole count: truncated towards zero, NaN as 0, kept within an int.
int RemoteInt(const char* key);
}  // namespace daily
