#include "engine/platform/TimeZone.h"

#include <time.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Calendar.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

// Transitions are more than two days apart in every real zone, so the offsets in effect a day
// before and a day after a wall time are the only ones it can mean.
TimeZone::Candidates TimeZone::Resolve(int64_t localTicks) const {
    const int32_t before = UtcOffsetSeconds(localTicks - kTicksPerDay);
    const int32_t after = UtcOffsetSeconds(localTicks + kTicksPerDay);
    Candidates c;
    for (int32_t offset : {before, after}) {
        int64_t utc = localTicks - int64_t(offset) * kTicksPerSecond;
        if (UtcOffsetSeconds(utc) != offset) continue;
        if (!c.first) {
            c.first = utc;
        } else if (utc != *c.first) {
            c.second = std::max(*c.first, utc);
            c.first = std::min(*c.first, utc);
        }
    }
    // In a gap the clocks jumped ahead, so the offset before the jump is the smaller one; taking it
    // lands as far past the jump as the wall time is past its start.
    c.gapForward = localTicks - int64_t(std::min(before, after)) * kTicksPerSecond;
    return c;
}

int64_t TimeZone::ToUtcTicks(int64_t localTicks) const {
    Candidates c = Resolve(localTicks);
    return c.first ? *c.first : c.gapForward;
}

bool TimeZone::IsSkipped(int64_t localTicks) const {
    return !Resolve(localTicks).first;
}
bool TimeZone::IsAmbiguous(int64_t localTicks) const {
    return Resolve(localTicks).second.has_value();
}

SystemTimeZone::SystemTimeZone() {
    // localtime_r need not read TZ itself; read it here so that a changed TZ is seen.
    tzset();
}

int32_t SystemTimeZone::UtcOffsetSeconds(int64_t utcTicks) const {
    time_t t = time_t(calendar::FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond));
    struct tm local {};
    if (!localtime_r(&t, &local)) return 0;
    return int32_t(local.tm_gmtoff);
}

FixedRuleTimeZone::FixedRuleTimeZone(int standardOffsetMinutes)
    : standardSeconds_(standardOffsetMinutes * 60) {}

FixedRuleTimeZone::FixedRuleTimeZone(int standardOffsetMinutes, DaylightRule rule)
    : FixedRuleTimeZone(standardOffsetMinutes) {
    // The day must exist in every year, so 29 February is refused.
    auto valid = [](const Transition& t) {
        static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= kDays[t.month - 1] && t.hour >= 0 &&
               t.hour <= 23 && t.minute >= 0 && t.minute <= 59;
    };
    bool same = rule.start.month == rule.end.month && rule.start.day == rule.end.day;
    if (!valid(rule.start) || !valid(rule.end) || same || rule.savingMinutes <= 0 ||
        rule.savingMinutes > 180) {
        Log::Error(
            "FixedRuleTimeZone: invalid daylight rule (transitions need a day that every year has, distinct "
            "days, saving 1-180 minutes); standard time only");
        return;
    }
    rule_ = rule;
}

int64_t FixedRuleTimeZone::TransitionUtcTicks(int year, const Transition& t,
                                              int32_t offsetBeforeSeconds) const {
    using namespace std::chrono;
    year_month_day ymd{std::chrono::year{year}, std::chrono::month{unsigned(t.month)},
                       std::chrono::day{unsigned(t.day)}};
    return calendar::TicksOf(ymd) + t.hour * kTicksPerHour + t.minute * kTicksPerMinute -
           int64_t(offsetBeforeSeconds) * kTicksPerSecond;
}

int32_t FixedRuleTimeZone::UtcOffsetSeconds(int64_t utcTicks) const {
    if (!rule_) return standardSeconds_;
    const int32_t daylight = standardSeconds_ + rule_->savingMinutes * 60;
    int year = int(calendar::CivilOf(utcTicks + int64_t(standardSeconds_) * kTicksPerSecond).year());
    int64_t start = TransitionUtcTicks(year, rule_->start, standardSeconds_);
    int64_t end = TransitionUtcTicks(year, rule_->end, daylight);
    bool inDaylight =
        start < end ? (utcTicks >= start && utcTicks < end) : (utcTicks >= start || utcTicks < end);
    return inDaylight ? daylight : standardSeconds_;
}

namespace {
ServiceSlot<const TimeZone>& ZoneSlot() {
    static ServiceSlot<const TimeZone> slot(
        [] { return std::shared_ptr<const TimeZone>(std::make_shared<SystemTimeZone>()); });
    return slot;
}
}  // namespace

std::shared_ptr<const TimeZone> TimeZones::Current() {
    return ZoneSlot().Current();
}

std::shared_ptr<const TimeZone> TimeZones::Set(std::shared_ptr<const TimeZone> zone) {
    return ZoneSlot().Set(std::move(zone));
}

}  // namespace engine
