/*
 * Checks conversion between wall-clock time and UTC, for zones built from fixed yearly rules and
 * for the system zone. Wall and Utc build the two kinds of DateTime, which ToUniversalTime and
 * ToLocalTime convert through a given zone. The hard cases are the hour skipped when daylight time
 * starts and the hour repeated when it ends. The last test changes the TZ variable of the whole
 * process and has to put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/DateTime.h"
#include "engine/platform/TimeZone.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::FixedRuleTimeZone;
using engine::TimeSpan;

namespace {
DateTime Wall(int y, int mo, int d, int h, int mi = 0) {
    return DateTime::FromParts(y, mo, d, h, mi, 0, DateTimeKind::Local);
}
DateTime Utc(int y, int mo, int d, int h, int mi = 0) {
    return DateTime::FromParts(y, mo, d, h, mi, 0, DateTimeKind::Utc);
}

// Central-European-like: UTC+1, clocks go 02:00 -> 03:00 on 30 March and 03:00 -> 02:00 on
// 26 October (the 2025 dates).
FixedRuleTimeZone Europeish() {
    // Each change is month, day, hour and minute in the wall time showing just before it. The
    // first 60 is the standard offset and the last the daylight shift, both in minutes. The
    // October change at 03:00 is thus read at UTC+2, which is 01:00 UTC.
    return FixedRuleTimeZone(60, {{3, 30, 2, 0}, {10, 26, 3, 0}, 60});
}
}  // namespace

TEST(TimeZone, FixedRuleMapsWallTimesIncludingGapAndFold) {
    FixedRuleTimeZone zone = Europeish();
    struct Case {
        const char* what;
        DateTime wall;
        DateTime utc;
        bool skipped, ambiguous;
    };
    const Case cases[] = {
        {"winter", Wall(2025, 1, 15, 12), Utc(2025, 1, 15, 11), false, false},
        {"summer", Wall(2025, 7, 1, 12), Utc(2025, 7, 1, 10), false, false},
        {"just before the gap", Wall(2025, 3, 30, 1, 59), Utc(2025, 3, 30, 0, 59), false, false},
        {"in the gap: forward", Wall(2025, 3, 30, 2, 30), Utc(2025, 3, 30, 1, 30), true, false},
        {"end of the gap", Wall(2025, 3, 30, 3, 0), Utc(2025, 3, 30, 1, 0), false, false},
        {"in the fold: earlier", Wall(2025, 10, 26, 2, 30), Utc(2025, 10, 26, 0, 30), false, true},
        {"after the fold", Wall(2025, 10, 26, 3, 0), Utc(2025, 10, 26, 2, 0), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A wall time in the gap uses the offset from before the change: 02:30 minus 1 hour is
        // 01:30 UTC. One in the fold also uses the earlier offset, now daylight time: 02:30 minus
        // 2 hours is 00:30 UTC.
        EXPECT_EQ(c.wall.ToUniversalTime(zone), c.utc);
        EXPECT_EQ(zone.IsSkipped(c.wall.Ticks()), c.skipped);
        EXPECT_EQ(zone.IsAmbiguous(c.wall.Ticks()), c.ambiguous);
    }
    // A skipped wall time comes back an hour later; both instants of the fold read as 02:30.
    EXPECT_EQ(Wall(2025, 3, 30, 2, 30).ToUniversalTime(zone).ToLocalTime(zone), Wall(2025, 3, 30, 3, 30));
    // 00:30 UTC plus 2 hours and 01:30 UTC plus 1 hour both read 02:30, so a trip through local
    // time cannot tell the two apart.
    EXPECT_EQ(Utc(2025, 10, 26, 0, 30).ToLocalTime(zone), Wall(2025, 10, 26, 2, 30));
    EXPECT_EQ(Utc(2025, 10, 26, 1, 30).ToLocalTime(zone), Wall(2025, 10, 26, 2, 30));
    // A wall-clock day across the change lasts 23 real hours.
    DateTime midnight = Wall(2025, 3, 30, 0);
    // AddDays moves the wall clock, not the instant. The first midnight is 23:00 UTC on 29 March
    // and the next, at UTC+2, is 22:00 UTC on 30 March, 23 hours later.
    TimeSpan real = midnight.AddDays(1).ToUniversalTime(zone) - midnight.ToUniversalTime(zone);
    EXPECT_DOUBLE_EQ(real.TotalHours(), 23.0);
}

TEST(TimeZone, SouthernRuleSpansTheNewYear) {
    // UTC-3, daylight from 5 October to 15 February.
    FixedRuleTimeZone zone(-180, {{10, 5, 0, 0}, {2, 15, 0, 0}, 60});
    // The start falls later in the year than the end, so daylight time holds after October or
    // before mid-February. Both sides of the new year give -3 + 1 = -2 hours, and July gives -3.
    EXPECT_EQ(zone.UtcOffsetSeconds(Utc(2025, 1, 1, 0).Ticks()), -2 * 3600);
    EXPECT_EQ(zone.UtcOffsetSeconds(Utc(2025, 12, 31, 23).Ticks()), -2 * 3600);
    EXPECT_EQ(zone.UtcOffsetSeconds(Utc(2025, 7, 1, 0).Ticks()), -3 * 3600);
}

TEST(TimeZone, InvalidRuleKeepsStandardTime) {
    platform_test::ErrorCapture errors;
    // 29 February does not exist in most years, so the rule is refused with one error. July then
    // keeps the standard 120 minutes instead of 180.
    FixedRuleTimeZone zone(120, {{2, 29, 2, 0}, {10, 26, 3, 0}, 60});
    EXPECT_EQ(errors.Count(), 1u);
    EXPECT_EQ(zone.UtcOffsetSeconds(Utc(2025, 7, 1, 0).Ticks()), 2 * 3600);
}

// The system zone reads POSIX TZ rules, which need no zone database on the machine.
TEST(TimeZone, SystemZoneFollowsTheTzVariable) {
    const char* old = std::getenv("TZ");
    // The value is copied because the pointer from getenv may no longer be valid after setenv.
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    // In POSIX notation the number counts hours west, so EST5 is UTC-5. M3.2.0 is the second
    // Sunday of March and M11.1.0 the first Sunday of November.
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    {
        engine::SystemTimeZone zone;
        EXPECT_EQ(zone.UtcOffsetSeconds(Utc(2024, 1, 15, 12).Ticks()), -5 * 3600);
        EXPECT_EQ(zone.UtcOffsetSeconds(Utc(2024, 7, 1, 12).Ticks()), -4 * 3600);
        // 10 March 2024, 02:00 -> 03:00: 02:30 maps forward to 03:30 EDT, i.e. 07:30 UTC.
        EXPECT_EQ(Wall(2024, 3, 10, 2, 30).ToUniversalTime(zone), Utc(2024, 3, 10, 7, 30));
        // 3 November 2024, 02:00 -> 01:00: 01:30 is the earlier one, still EDT.
        EXPECT_EQ(Wall(2024, 11, 3, 1, 30).ToUniversalTime(zone), Utc(2024, 11, 3, 5, 30));
    }
    if (saved)
        setenv("TZ", saved->c_str(), 1);
    else
        unsetenv("TZ");
    // The C library caches its zone data, so it has to read the restored variable again before
    // later tests use local time.
    tzset();
}
