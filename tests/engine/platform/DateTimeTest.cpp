/*
 * These tests pin down how DateTime and TimeSpan count time: calendar parts to and from ticks,
 * arithmetic that clamps at the calendar's ends, the packed 64-bit form and the text forms.
 * Expected values are written out by hand or taken from the tick constants, so the packing tests
 * check exact bits as well as round trips. Equality compares ticks and ignores the kind, so tests
 * that care about the kind check it separately. Where misuse must be logged, an ErrorCapture
 * counts the errors raised during its lifetime.
 */
#include <gtest/gtest.h>

#include <cstdint>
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
// Goes through FromParts, which gives the zero date for impossible parts, so a mistyped
// expectation becomes 01/01/0001 instead of failing here. The default kind suits most comparisons
// because equality ignores it.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0,
            DateTimeKind k = DateTimeKind::Unspecified) {
    return DateTime::FromParts(y, mo, d, h, mi, s, k);
}
}  // namespace

TEST(DateTime, CalendarParts) {
    struct Case {
        DateTime t;
        int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
    };
    // Weekdays count from Monday as 1: 29 February 2024 was a Thursday, so 4, and its day of the
    // year is 31 + 29 = 60. The leap year ends on day 366, while 9999 is a common year and ends on
    // 365.
    const Case cases[] = {
        {DateTime(), 1, 1, 1, 0, 0, 0, 1, 1},  // the zero date was a Monday
        {At(1970, 1, 1), 1970, 1, 1, 0, 0, 0, 4, 1},
        {At(2024, 2, 29, 7, 8, 9), 2024, 2, 29, 7, 8, 9, 4, 60},
        {At(2024, 12, 31, 23, 59, 59), 2024, 12, 31, 23, 59, 59, 2, 366},
        {DateTime(engine::kMaxDateTicks), 9999, 12, 31, 23, 59, 59, 5, 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t.ToDefaultText());
        EXPECT_EQ(c.t.Year(), c.year);
        EXPECT_EQ(c.t.Month(), c.month);
        EXPECT_EQ(c.t.Day(), c.day);
        EXPECT_EQ(c.t.Hour(), c.hour);
        EXPECT_EQ(c.t.Minute(), c.minute);
        EXPECT_EQ(c.t.Second(), c.second);
        EXPECT_EQ(c.t.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(c.t.DayOfYear(), c.dayOfYear);
    }
    EXPECT_EQ(At(1970, 1, 1).Ticks(), engine::kUnixEpochTicks);
}

TEST(DateTime, InvalidPartsGiveNothingOrTheZeroDate) {
    EXPECT_FALSE(DateTime::TryFromParts(2023, 2, 29));  // stored parts can meet as 29 Feb of a common year
    EXPECT_FALSE(DateTime::TryFromParts(2024, 13, 1));
    EXPECT_FALSE(DateTime::TryFromParts(0, 1, 1));
    // Hours run from 0 to 23, so 24 is refused and not carried into the next day.
    EXPECT_FALSE(DateTime::TryFromParts(2024, 1, 1, 24));
    EXPECT_FALSE(DateTime::TryFromParts(2024, 4, 31));
    EXPECT_TRUE(DateTime::TryFromParts(2000, 2, 29));

    // The capture starts after the TryFromParts calls, so the one error counted below belongs to
    // FromParts, which reports bad parts where its Try form returns an empty result.
    platform_test::ErrorCapture errors;
    EXPECT_TRUE(DateTime::FromParts(2023, 2, 29).IsZero());
    EXPECT_EQ(errors.Count(), 1u);
}

TEST(DateTime, ArithmeticIsOnWallTicks) {
    DateTime t = At(2024, 2, 28, 23, 30, 0, DateTimeKind::Local);
    EXPECT_EQ(t.AddDays(1), At(2024, 2, 29, 23, 30));
    EXPECT_EQ(testing::PrintToString(t), "02/28/2024 23:30:00.0000000 (Local)");
    // One minus sign covers the whole span: negating 1.02:03:04 and taking away 5 more ticks moves
    // further from zero, so the fraction grows to .0000005.
    EXPECT_EQ(testing::PrintToString(-TimeSpan::FromParts(1, 2, 3, 4) - TimeSpan(5)), "-1.02:03:04.0000005");
    // The equality check above would pass with any kind, so that AddDays keeps Local needs its own
    // line.
    EXPECT_EQ(t.AddDays(1).Kind(), DateTimeKind::Local);
    EXPECT_EQ(t.AddHours(1), At(2024, 2, 29, 0, 30));
    EXPECT_EQ(t.AddMinutes(-90), At(2024, 2, 28, 22, 0));
    EXPECT_EQ(At(2024, 12, 31, 23, 59, 59).AddSeconds(1), At(2025, 1, 1));
    // A tick is 100 ns, so 0.00000004 s is 0.4 of a tick and adds nothing, while 0.00000006 s is
    // 0.6 and adds one.
    EXPECT_EQ(t.AddSeconds(0.00000004).Ticks() - t.Ticks(), 0) << "rounds to the nearest tick";
    EXPECT_EQ(t.AddSeconds(0.00000006).Ticks() - t.Ticks(), 1);

    // The span is 1 day, 1 h, 2 min and 3 s: 86,400 + 3,600 + 120 + 3 = 90,123 seconds.
    TimeSpan span = At(2024, 3, 2, 1, 2, 3) - At(2024, 3, 1);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 90'123.0);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 2);
    EXPECT_EQ(span.Seconds(), 3);
    EXPECT_DOUBLE_EQ((At(2024, 3, 1) - At(2024, 3, 2, 1, 2, 3)).TotalSeconds(), -90'123.0);
    // The negated span is -25 whole hours; taking out -1 day leaves -1, where rounding down would
    // have given -2 days and a positive hour.
    EXPECT_EQ((-span).Hours(), -1) << "components truncate toward zero";

    EXPECT_EQ(At(2024, 5, 6, 7, 8, 9, DateTimeKind::Local).Date(), At(2024, 5, 6));
    EXPECT_EQ(At(2024, 5, 6, 7, 8, 9).TimeOfDay(), TimeSpan::FromParts(0, 7, 8, 9));
    // Comparison ignores the kind, as stored dates of Unspecified kind meet today's Local one.
    EXPECT_EQ(At(2024, 5, 6, 0, 0, 0, DateTimeKind::Local), At(2024, 5, 6));
    EXPECT_LT(At(2024, 5, 6), At(2024, 5, 6, 0, 0, 1));
}

TEST(DateTime, AddingPastTheCalendarEndsClampsWithAnError) {
    platform_test::ErrorCapture errors;
    EXPECT_TRUE(DateTime().AddHours(-3).IsZero());
    EXPECT_EQ(DateTime(engine::kMaxDateTicks).AddDays(1).Ticks(), engine::kMaxDateTicks);
    // The plain sum of these two tick counts does not fit in int64_t, so the clamp must be decided
    // without relying on a wrapped result.
    EXPECT_EQ(DateTime(engine::kMaxDateTicks).Add(TimeSpan(INT64_MAX)).Ticks(), engine::kMaxDateTicks);
    // NaN has no tick count and compares false with every bound, so range checks alone would not
    // catch it.
    EXPECT_TRUE(DateTime().AddSeconds(std::numeric_limits<double>::quiet_NaN()).IsZero());
    EXPECT_EQ(errors.Count(), 4u);
}

// The low 62 bits hold ticks and the top two the kind: 0 unspecified, 1 UTC, 2 local. Local ticks
// are shifted to UTC first, the others are stored as they are. UTC midnight on 1 January 2000 is
// therefore 2^62 + 630822816000000000. Saved stamps depend on this layout, so a changed constant
// here means old data reads differently.
TEST(DateTime, PackedFormHasTheExactBits) {
    FixedRuleTimeZone plusOne(60), plusTwo(120);
    struct Case {
        const char* what;
        DateTime t;
        const FixedRuleTimeZone& zone;
        int64_t packed;
    };
    const Case cases[] = {
        // Local 12:00 at UTC+1 packs the ticks of 11:00 UTC with bit 63 set: negative text.
        {"local", At(2024, 3, 10, 12, 0, 0, DateTimeKind::Local), plusOne, -8584915384854775808LL},
        {"utc", At(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc), plusOne, 5242508834427387904LL},
        {"unspecified", At(1970, 1, 1), plusOne, 621355968000000000LL},
        {"zero date", DateTime(), plusOne, 0},
        // 00:30 on the first day at UTC+2 is 1.5 h before tick 0 in UTC: wrapped by 2^62.
        {"local before tick 0", At(1, 1, 1, 0, 30, 0, DateTimeKind::Local), plusTwo, -4611686072427387904LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Packing and unpacking use the same zone here; a local value unpacked in another zone
        // would come back with different wall ticks.
        EXPECT_EQ(c.t.ToBinary(c.zone), c.packed);
        DateTime back = DateTime::FromBinary(c.packed, c.zone);
        EXPECT_EQ(back.Ticks(), c.t.Ticks());
        EXPECT_EQ(back.Kind(), c.t.Kind());
    }
    EXPECT_EQ((uint64_t(cases[0].packed) >> 62), 2u) << "local kind in the top two bits";
    EXPECT_EQ(uint64_t(cases[0].packed) & ((uint64_t(1) << 62) - 1),
              uint64_t(At(2024, 3, 10, 11, 0).Ticks()));
}

TEST(DateTime, PackedTextRoundTripsEveryKind) {
    platform_test::ScopedDevice device(platform_test::FixedZone(-300));
    for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
        // The early and late values leave room for the zone: local time at UTC-5 packs 5 hours
        // later, and the last value starts 6 hours before the end, so its UTC ticks stay within
        // the calendar.
        for (DateTime t : {At(2024, 7, 1, 18, 45, 12, kind), At(1, 1, 1, 1, 0, 0, kind),
                           DateTime(engine::kMaxDateTicks - 6 * engine::kTicksPerHour, kind)}) {
            SCOPED_TRACE(t.ToDefaultText() + " kind " + std::to_string(int(kind)));
            std::string text = t.ToBinaryText();
            DateTime back = DateTime::FromBinaryText(text);
            EXPECT_EQ(back.Ticks(), t.Ticks());
            EXPECT_EQ(back.Kind(), kind);
            // Only the local kind sets bit 63, the sign bit, so only its decimal text starts with
            // a minus.
            EXPECT_EQ(text[0] == '-', kind == DateTimeKind::Local);
        }
    }
}

TEST(DateTime, UnreadablePackedTextIsTheZeroDate) {
    platform_test::ErrorCapture errors;
    FixedRuleTimeZone utc(0);
    EXPECT_TRUE(DateTime::FromBinaryText("", utc).IsZero());
    EXPECT_EQ(errors.Count(), 0u) << "a missing stamp is not an error";
    // The whole text must be a number: trailing letters and a leading space are refused. The
    // fourth is too big for 64 bits; the last fits but is one tick past kMaxDateTicks. Each logs
    // one error.
    for (const char* bad : {"abc", "123abc", " 123", "99999999999999999999", "3155378976000000000"}) {
        SCOPED_TRACE(bad);
        DateTime t = DateTime::FromBinaryText(bad, utc);
        EXPECT_TRUE(t.IsZero());
        EXPECT_EQ(t.Kind(), DateTimeKind::Unspecified);
    }
    EXPECT_EQ(errors.Count(), 5u);
}

TEST(DateTime, DefaultTextIsTheInvariantGeneralForm) {
    DateTime t = At(2024, 3, 9, 7, 5, 4, DateTimeKind::Local);
    EXPECT_EQ(t.ToDefaultText(), "03/09/2024 07:05:04");
    auto back = DateTime::ParseDefaultText(t.ToDefaultText());
    ASSERT_TRUE(back);
    // The text carries neither kind nor fractions of a second; this comparison holds because the
    // kind is ignored and the time has whole seconds.
    EXPECT_EQ(*back, t);
    EXPECT_EQ(back->Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime().ToDefaultText(), "01/01/0001 00:00:00");

    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // Month comes first, one-digit months, days and hours are accepted, and a date alone means
    // midnight. The year needs four digits, and an AM/PM mark is not part of the form.
    const Case cases[] = {
        {"3/9/2024 7:05:04", At(2024, 3, 9, 7, 5, 4)},
        {"12/31/9999 23:59:59", At(9999, 12, 31, 23, 59, 59)},
        {"03/09/2024", At(2024, 3, 9)},
        {"02/29/2023 00:00:00", std::nullopt},
        {"13/01/2024 00:00:00", std::nullopt},
        {"09/03/2024 24:00:00", std::nullopt},
        {"2024-03-09 07:05:04", std::nullopt},
        {"03/09/2024 07:05:04 PM", std::nullopt},
        {"03/09/24 07:05:04", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateTime::ParseDefaultText(c.text), c.expected);
    }
}

TEST(DateTime, ExactPatterns) {
    auto t = DateTime::ParseExact("2024-03-10 09:00", "yyyy-MM-dd HH:mm");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, At(2024, 3, 10, 9));
    EXPECT_EQ(t->Format("yyyy-MM-dd HH:mm"), "2024-03-10 09:00");
    // Single-letter tokens print without a leading zero, while two-letter ones pad when printing
    // and demand both digits when parsing, which is why 2024-3-10 fails below.
    EXPECT_EQ(t->Format("d.M.yyyy H:mm:ss"), "10.3.2024 9:00:00");
    EXPECT_FALSE(DateTime::ParseExact("2024-3-10 09:00", "yyyy-MM-dd HH:mm"));
    EXPECT_FALSE(DateTime::ParseExact("2024-03-10 09:00 ", "yyyy-MM-dd HH:mm"));

    platform_test::ErrorCapture errors;
    EXPECT_FALSE(DateTime::ParseExact("10 Mar", "dd MMM"));
    EXPECT_EQ(errors.Count(), 1u) << "an unsupported token is a misuse, not a failed parse";
}
