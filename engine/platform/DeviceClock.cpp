/*
 * Supplies the current instant in UTC from a replaceable clock and turns it into the local time
 * the game works with. The system and offset clocks both start from SystemUtcTicks, while the
 * manual clock keeps its own atomic tick count.
 */
#include "engine/platform/DeviceClock.h"

#include <chrono>

#include "engine/platform/ServiceSlot.h"
#include "engine/platform/TimeZone.h"

namespace engine {
namespace {
// Nanoseconds since 1970 divided by 100 give ticks: one second after the epoch is 1,000,000,000 /
// 100 = 10,000,000 ticks on top of kUnixEpochTicks.
int64_t SystemUtcTicks() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

ServiceSlot<const DeviceClock>& ClockSlot() {
    static ServiceSlot<const DeviceClock> slot(
        [] { return std::shared_ptr<const DeviceClock>(std::make_shared<SystemClock>()); });
    return slot;
}
}  // namespace

DateTime SystemClock::NowUtc() const {
    return DateTime(SystemUtcTicks(), DateTimeKind::Utc);
}

DateTime OffsetClock::NowUtc() const {
    return DateTime(SystemUtcTicks() + offsetTicks_, DateTimeKind::Utc);
}

ManualClock::ManualClock() : ManualClock(DateTime::FromParts(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc)) {}

void ManualClock::Set(DateTime instant) {
    utcTicks_ = instant.ToUniversalTime().Ticks();
}

// Clamps at the calendar's ends through DateTime::Add.
void ManualClock::Advance(TimeSpan span) {
    int64_t now = utcTicks_.load();
    // A failed exchange reloads `now`, so the sum is made again from the newest value and no
    // concurrent Advance is lost.
    while (!utcTicks_.compare_exchange_weak(now, DateTime(now).Add(span).Ticks())) {
    }
}

std::shared_ptr<const DeviceClock> Clocks::Current() {
    return ClockSlot().Current();
}

std::shared_ptr<const DeviceClock> Clocks::Set(std::shared_ptr<const DeviceClock> clock) {
    return ClockSlot().Set(std::move(clock));
}

DateTime DateTimeUtcNow() {
    return Clocks::Current()->NowUtc();
}
DateTime DateTimeNow() {
    return DateTimeUtcNow().ToLocalTime(*TimeZones::Current());
}
// Takes midnight after the change to local time, so the day turns over with the device's zone and
// not with UTC.
DateTime DateTimeToday() {
    return DateTimeNow().Date();
}

}  // namespace engine
