#include <gtest/gtest.h>

#include "foundation/TimeSpanText.h"

namespace {
using engine::TimeSpan;
using Korvel::Helpers::CountdownText;
using Korvel::Helpers::TimeSpanStandardText;

constexpr int64_t kTicksPerSecond = engine::kTicksPerSecond;

TimeSpan Span(int64_t days, int64_t h, int64_t m, int64_t s, int64_t fractionTicks = 0) {
    return TimeSpan(TimeSpan::FromParts(days, h, m, s).Ticks() + fractionTicks);
}

// The standard text and the countdown cut from it, over the shapes the text can take: with and
// without days, sign and fraction (a fraction of exactly zero leaves the standard text short).
TEST(TimeSpanText, StandardTextAndTheCountdownCut) {
    struct Case {
        const char* name;
        TimeSpan span;
        const char* standard;
        const char* countdown;
    } cases[] = {
        {"zero", TimeSpan(0), "00:00:00", "00:00:00"},
        {"seconds with a fraction", Span(0, 2, 3, 4, kTicksPerSecond / 2), "02:03:04.5000000", "02:03:04"},
        {"whole seconds", Span(0, 2, 3, 4), "02:03:04", "02:03:04"},
        {"days with a fraction", Span(1, 2, 3, 4, kTicksPerSecond / 2), "1.02:03:04.5000000", "1d 02:03:04"},
        // With no fraction the first eight characters would be "1.02:03:"; the cut keeps the day.
        {"days, whole seconds", Span(1, 2, 3, 4), "1.02:03:04", "1d 02:03:04"},
        {"many days", Span(123, 23, 59, 59, 1), "123.23:59:59.0000001", "123d 23:59:59"},
        {"a tick short of a day", TimeSpan(engine::kTicksPerDay - 1), "23:59:59.9999999", "23:59:59"},
        {"overdue", -Span(0, 0, 0, 5, 1), "-00:00:05.0000001", "-00:00:05"},
        {"overdue, whole seconds", -Span(0, 0, 1, 0), "-00:01:00", "-00:01:00"},
        {"overdue by days", -Span(2, 1, 0, 0, 3), "-2.01:00:00.0000003", "-2d 01:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TimeSpanStandardText(c.span), c.standard);
        EXPECT_EQ(CountdownText(c.span), c.countdown);
    }
    // The most negative span still prints (its magnitude does not fit a signed count).
    EXPECT_EQ(TimeSpanStandardText(TimeSpan(INT64_MIN)).substr(0, 1), "-");
}

}  // namespace
