#pragma once
// Day-count arithmetic shared by the date-time type and the zones (not part of the public API).
#include <chrono>
#include <cstdint>

#include "engine/platform/DateTime.h"

namespace engine::calendar {

inline constexpr int64_t kDaysTo1970 = kUnixEpochTicks / kTicksPerDay;

// Floor division, so instants before 0001-01-01 still land on the day that holds them.
inline constexpr int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

inline std::chrono::sys_days DayOf(int64_t ticks) {
    return std::chrono::sys_days{std::chrono::days{FloorDiv(ticks, kTicksPerDay) - kDaysTo1970}};
}

inline std::chrono::year_month_day CivilOf(int64_t ticks) {
    return std::chrono::year_month_day{DayOf(ticks)};
}

// Ticks of midnight of a civil date; the date must be valid.
inline int64_t TicksOf(const std::chrono::year_month_day& ymd) {
    return (std::chrono::sys_days{ymd}.time_since_epoch().count() + kDaysTo1970) * kTicksPerDay;
}

}  // namespace engine::calendar
