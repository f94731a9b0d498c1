#pragma once
#include <string>

#include "engine/platform/DateTime.h"

namespace daily {
// The side businesses' and the daily gift's countdown: the game's countdown text
// (Korvel::Helpers::CountdownText), held at zero once the end has passed.
std::string CountdownText(engine::TimeSpan remaining);
// A remote number as a whole count: truncated towards zero, NaN as 0, kept within an int.
int RemoteInt(const char* key);
}  // namespace daily
