#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <memory>

#include "engine/platform/DateTime.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Random.h"
#include "engine/platform/Ticks.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using platform_test::FixedZone;
using platform_test::ScopedDevice;

TEST(DeviceClock, NowIsTheClockInstantInTheCurrentZone) {
    ScopedDevice device(FixedZone(120));
    device.Clock().Set(DateTime::FromParts(2024, 3, 10, 22, 30, 0, DateTimeKind::Utc));
    DateTime now = engine::DateTimeNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    EXPECT_EQ(now, DateTime::FromParts(2024, 3, 11, 0, 30));
    EXPECT_EQ(engine::DateTimeToday(), DateTime::FromParts(2024, 3, 11));
    EXPECT_EQ(engine::DateTimeUtcNow(), DateTime::FromParts(2024, 3, 10, 22, 30));

    // Setting a local time goes through the current zone.
    device.Clock().Set(DateTime::FromParts(2024, 6, 1, 9, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(engine::DateTimeUtcNow(), DateTime::FromParts(2024, 6, 1, 7, 0));
}

TEST(DeviceClock, TimestampWrittenInOneZoneIsTheSameInstantInAnother) {
    ScopedDevice device(FixedZone(120));
    device.Clock().Set(DateTime::FromParts(2024, 3, 10, 12, 0, 0, DateTimeKind::Local));
    std::string stored = engine::DateTimeNow().ToBinaryText();

    engine::TimeZones::Set(FixedZone(-300));  // the player flies from UTC+2 to UTC-5
    DateTime read = DateTime::FromBinaryText(stored);
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    EXPECT_EQ(read, DateTime::FromParts(2024, 3, 10, 5, 0));
    EXPECT_DOUBLE_EQ((engine::DateTimeNow() - read).TotalSeconds(), 0.0) << "no time passed on the device";
}

TEST(DeviceClock, TimestampsAcrossDaylightChanges) {
    // Clocks jump 02:00 -> 03:00 on 30 March and fall back 03:00 -> 02:00 on 26 October.
    auto zone = std::make_shared<engine::FixedRuleTimeZone>(
        60, engine::FixedRuleTimeZone::DaylightRule{{3, 30, 2, 0}, {10, 26, 3, 0}, 60});
    ScopedDevice device(zone);

    // Written at 01:30 in winter, read after the jump: still 01:30, and an hour of wall time
    // shows 2 hours later because the clocks skipped one.
    device.Clock().Set(DateTime::FromParts(2025, 3, 30, 0, 30, 0, DateTimeKind::Utc));
    DateTime before = DateTime::FromBinaryText(engine::DateTimeNow().ToBinaryText());
    device.Clock().AdvanceSeconds(3600);
    EXPECT_EQ(before, DateTime::FromParts(2025, 3, 30, 1, 30));
    EXPECT_DOUBLE_EQ((engine::DateTimeNow() - before).TotalHours(), 2.0);

    // Written during the second 02:30 of the fold: the wall time reads back unchanged, though the
    // stored instant is the first 02:30's.
    device.Clock().Set(DateTime::FromParts(2025, 10, 26, 1, 30, 0, DateTimeKind::Utc));
    DateTime now = engine::DateTimeNow();
    EXPECT_EQ(now, DateTime::FromParts(2025, 10, 26, 2, 30));
    DateTime read = DateTime::FromBinaryText(now.ToBinaryText());
    EXPECT_EQ(read, now);
    EXPECT_EQ(read.ToUniversalTime(), DateTime::FromParts(2025, 10, 26, 0, 30));
}

TEST(DeviceClock, ManualClockMovesBothWays) {
    ScopedDevice device(FixedZone(0));
    DateTime start = engine::DateTimeNow();
    device.Clock().Advance(TimeSpan::FromDays(2));
    EXPECT_DOUBLE_EQ((engine::DateTimeNow() - start).TotalDays(), 2.0);
    device.Clock().Advance(TimeSpan::FromDays(-3));  // the player sets the device clock back
    TimeSpan away = engine::DateTimeNow() - start;
    EXPECT_DOUBLE_EQ(away.TotalHours(), -24.0);
    EXPECT_LT(engine::DateTimeNow(), start);
    EXPECT_EQ(engine::DateTimeToday(), start.Date().AddDays(-1));
}

TEST(DeviceClock, RealClocksAreTheDefaultsAndFollowTheSystemTime) {
    engine::Clocks::Reset();
    const DateTime unixNow(engine::kUnixEpochTicks + int64_t(std::time(nullptr)) * engine::kTicksPerSecond);
    EXPECT_NEAR((engine::DateTimeUtcNow() - unixNow).TotalSeconds(), 0.0, 5.0);
    EXPECT_EQ(engine::DateTimeUtcNow().Kind(), DateTimeKind::Utc);

    engine::OffsetClock ahead(TimeSpan::FromDays(1));
    EXPECT_NEAR((ahead.NowUtc() - unixNow).TotalHours(), 24.0, 0.01);
    ahead.SetOffset(TimeSpan::FromHours(-5));
    EXPECT_NEAR((ahead.NowUtc() - unixNow).TotalHours(), -5.0, 0.01);
}

TEST(Ticks, ManualCounterWrapsLikeThePhoneCounter) {
    auto counter = std::make_shared<engine::ManualTickCounter>(INT_MAX - 5);
    engine::Ticks::Set(counter);
    const int32_t before = engine::Ticks::Milliseconds();
    counter->Advance(10);
    EXPECT_EQ(engine::Ticks::Milliseconds(), INT_MIN + 4);
    EXPECT_EQ(engine::Ticks::Elapsed(before, engine::Ticks::Milliseconds()), 10);
    counter->Advance(-10);
    EXPECT_EQ(engine::Ticks::Milliseconds(), INT_MAX - 5);
    counter->Advance(int64_t(1) << 32);  // a whole turn of the counter
    EXPECT_EQ(engine::Ticks::Milliseconds(), INT_MAX - 5);

    // Generators seeded from the counter in the same millisecond draw the same sequence.
    engine::Random a = engine::Random::FromTicks(), b = engine::Random::FromTicks();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.NextDouble(), b.NextDouble());
    engine::Ticks::Reset();
    EXPECT_NE(std::dynamic_pointer_cast<const engine::SystemTickCounter>(engine::Ticks::Current()), nullptr);
}
