/*
 * Checks the display texts of NumberFormatter for integers, floats, numeric strings and plain
 * decimals. Extra decimals are cut off rather than rounded, trailing zeros are removed, and the
 * decimal sign follows the current culture. The fixture starts each test in the invariant culture
 * and resets it afterwards, so tests may switch cultures freely.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Culture.h"
#include "foundation/NumberFormatter.h"

namespace {

class NumberFormat : public ::testing::Test {
  protected:
    void SetUp() override { engine::Culture::Set(engine::Culture::Invariant()); }
    void TearDown() override { engine::Culture::Reset(); }
};

// Every example, in a decimal-point and a decimal-comma culture: the cap keeps its comma in both.
TEST_F(NumberFormat, IntegerShortFormTruncatesInBothCultures) {
    struct Case {
        long long n;
        // Limits thousands to one decimal, so 1999 gives 1.9k with it and 1.99k without. The rows
        // in millions and above keep two decimals even when it is set, as 1.23m shows.
        bool oneDecimal;
        const char* point;
        const char* comma;
    };
    // 1150 gives 1.14k and not 1.15k: the nearest double to 1.15 lies just below it, and cutting
    // after two decimals makes that visible. 19990 gives 19.98k in the same way. From
    // 1000000000000000 on the text is a fixed cap. The sign is kept, and -1500 is shortened like
    // 1500.
    const Case cases[] = {{0, true, "0", "0"},
                          {999, true, "999", "999"},
                          {1000, true, "1k", "1k"},
                          {1001, true, "1k", "1k"},
                          {1150, false, "1.14k", "1,14k"},
                          {1500, true, "1.5k", "1,5k"},
                          {1999, true, "1.9k", "1,9k"},
                          {1999, false, "1.99k", "1,99k"},
                          {19990, false, "19.98k", "19,98k"},
                          {999999, true, "999.9k", "999,9k"},
                          {999999, false, "999.99k", "999,99k"},
                          {1000000, true, "1m", "1m"},
                          {1234567, true, "1.23m", "1,23m"},
                          {1500000, true, "1.5m", "1,5m"},
                          {2000000000, true, "2md", "2md"},
                          {999999999999999LL, true, "999.99b", "999,99b"},
                          {1000000000000000LL, true, "999,99b+", "999,99b+"},
                          {9223372036854775807LL, true, "999,99b+", "999,99b+"},
                          {-1500, true, "-1.5k", "-1,5k"},
                          {-999, true, "-999", "-999"}};
    for (const Case& c : cases) {
        engine::Culture::Set(engine::Culture::Invariant());
        EXPECT_EQ(NumberFormatter::FormatNumberToDisplay(c.n, c.oneDecimal), c.point) << c.n;
        engine::Culture::Set({',', '.'});
        EXPECT_EQ(NumberFormatter::FormatNumberToDisplay(c.n, c.oneDecimal), c.comma) << c.n;
    }
}

TEST_F(NumberFormat, FractionalAndTextForms) {
    EXPECT_EQ(NumberFormatter::FormatNumberToDisplay(1234.56f), "1.23k");
    // Below 1000 there is no suffix, and a fraction is cut after two decimals: 12.345 gives 12.34.
    EXPECT_EQ(NumberFormatter::FormatNumberToDisplay(12.345f), "12.34");
    EXPECT_EQ(NumberFormatter::FormatNumberToDisplay(2.5f), "2.5");
    EXPECT_EQ(NumberFormatter::FormatNumberToDisplay(3.0f), "3");
    EXPECT_EQ(NumberFormatter::FormatNumberToDisplay(1234567.0f), "1.23m");
    EXPECT_EQ(NumberFormatter::FormatNumberStringToDisplay("1500"), "1.5k");
    EXPECT_EQ(NumberFormatter::FormatNumberStringToDisplay("1234.56"), "1.23k");
}

TEST_F(NumberFormat, DecimalCommaCulture) {
    engine::Culture::Set({',', '.'});
    EXPECT_EQ(NumberFormatter::FormatNumberToDisplay(1500LL), "1,5k");
    EXPECT_EQ(NumberFormatter::FormatNumberToDisplay(1234567LL), "1,23m");
    EXPECT_EQ(NumberFormatter::FormatNumberToDisplay(1000000000000000LL), "999,99b+");
    // The text is read with the culture's decimal comma as well as written with it. If the comma
    // were skipped as a separator, the result would be 125.
    EXPECT_EQ(NumberFormatter::FormatNumberStringToDisplay("12,5"), "12,5");
}

TEST_F(NumberFormat, RemoveZerosAfterDecimalPoint) {
    EXPECT_EQ(NumberFormatter::RemoveZerosAfterDecimalPoint(1.0), "1");
    EXPECT_EQ(NumberFormatter::RemoveZerosAfterDecimalPoint(1.5), "1.5");
    EXPECT_EQ(NumberFormatter::RemoveZerosAfterDecimalPoint(1.999, 1), "1.9");
    // Two decimals are kept when no count is given, and the cut goes toward zero: -2.257 gives
    // -2.25, where rounding down or to the nearest would give -2.26.
    EXPECT_EQ(NumberFormatter::RemoveZerosAfterDecimalPoint(-2.257), "-2.25");
}

}  // namespace
