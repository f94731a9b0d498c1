#pragma once
#include <string>

#include "engine/platform/DateTime.h"

namespace daily {
// The side businesses' and the daily gift's countdown: "hh:mm:ss" under a day, "1d 02:03:04" from
// a day on; seconds truncated. Local until the towns work brings the game's shared time-span text.
std::string CountdownText(engine::TimeSpan remaining);
// A remote number as a whole count: truncated towards zero, NaN as 0, kept within an int.
int RemoteInt(const char* key);
}  // namespace daily
