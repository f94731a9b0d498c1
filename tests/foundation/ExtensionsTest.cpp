/*
 * Covers the shuffle, the random pick and the short number and clock texts of Extensions. The
 * shuffle takes its order from the engine's tick counter, so the first fixture installs a manual
 * counter, which makes each order repeatable. The text tests depend on the current culture
 * instead: a helper runs the same table with a decimal point and with a decimal comma, and the
 * fixture resets the culture afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Culture.h"
#include "engine/platform/Ticks.h"
#include "foundation/Extensions.h"

namespace {

using Korvel::Helpers::Extensions;

class ExtensionsTest : public ::testing::Test {
  protected:
    ExtensionsTest() : ticks_(std::make_shared<engine::ManualTickCounter>(1000)) {
        engine::Ticks::Set(ticks_);
    }
    // Shared with engine::Ticks, so moving it here changes the time that the shuffle sees.
    std::shared_ptr<engine::ManualTickCounter> ticks_;
};

TEST_F(ExtensionsTest, AShuffleIsAPermutationAndTheSameMillisecondGivesTheSameOrder) {
    const std::vector<std::string> deck = {"a", "b", "c", "d", "e", "f", "g", "h"};
    auto first = deck, second = deck;
    Extensions::FisherYatesCardDeckShuffle(first);
    Extensions::FisherYatesCardDeckShuffle(second);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), deck.begin()));
    // A permutation may equal its input, so this check relies on the fixed tick of 1000 to give
    // the same, different order in each run. The comparison after Advance relies on the fixed tick
    // in the same way.
    EXPECT_NE(first, deck);

    ticks_->Advance(1);
    auto later = deck;
    Extensions::FisherYatesCardDeckShuffle(later);
    EXPECT_TRUE(std::is_permutation(later.begin(), later.end(), deck.begin()));
    EXPECT_NE(later, first);

    // Lists with nothing to swap must pass through unchanged.
    std::vector<int> empty, one = {7};
    Extensions::FisherYatesCardDeckShuffle(empty);
    Extensions::FisherYatesCardDeckShuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST_F(ExtensionsTest, EveryElementCanEndAnywhereIncludingWhereItStarted) {
    // Over many milliseconds every element reaches every place, its own place too (a pass may
    // swap an element with itself), so both orders of a pair come out.
    const int n = 5;
    std::set<std::pair<int, int>> seen;  // (element, place)
    std::set<std::vector<int>> pairs;
    for (int ms = 0; ms < 400; ++ms) {
        // Each round needs a tick of its own, because the same millisecond would only repeat the
        // same order.
        ticks_->Set(ms);
        std::vector<int> v(n);
        std::iota(v.begin(), v.end(), 0);
        Extensions::FisherYatesCardDeckShuffle(v);
        for (int place = 0; place < n; ++place) seen.insert({v[place], place});
        std::vector<int> pair = {0, 1};
        Extensions::FisherYatesCardDeckShuffle(pair);
        pairs.insert(pair);
    }
    // With 5 elements and 5 places there are 25 combinations to see, and a pair has 2 orders. A
    // shuffle that never left an element in place would miss the 5 combinations of an element with
    // its own place.
    EXPECT_EQ(seen.size(), static_cast<size_t>(n * n));
    EXPECT_EQ(pairs.size(), 2u);
}

TEST_F(ExtensionsTest, RandomElementPicksEveryElementOfTheList) {
    const std::vector<int> list = {3, 5, 8};
    std::set<int> picked;
    // The tick is not advanced in this loop, yet the 100 picks must cover all three values.
    for (int i = 0; i < 100; ++i) picked.insert(Extensions::RandomElement(list));
    EXPECT_EQ(picked, (std::set<int>{3, 5, 8}));
}

// The short texts, each case in a decimal-point and a decimal-comma culture.
class ExtensionsTexts : public ::testing::Test {
  protected:
    void TearDown() override { engine::Culture::Reset(); }
    // Leaves the decimal-comma culture set when it returns, so tests that go on with plain
    // expectations set the invariant culture again first.
    static void InBothCultures(const std::function<void(bool comma)>& check) {
        engine::Culture::Set(engine::Culture::Invariant());
        check(false);
        engine::Culture::Set(engine::Culture{',', '.'});
        check(true);
    }
};

TEST_F(ExtensionsTexts, TheKFormGroupsSmallNumbersAndRoundsThousandsToOneDecimal) {
    struct Case {
        int num;
        const char* point;
        const char* comma;
    };
    // Below 10000 the number is written whole with group separators. From there it is divided by
    // 1000 and rounded to one decimal, and a zero decimal is dropped: 12960 gives 12.96, then
    // 13.0, then 13K. Rounding can also carry, as 99999 becomes 100K. Negative numbers are not
    // shortened, so -12345 is only grouped.
    InBothCultures([](bool comma) {
        for (const Case& c : {Case{0, "0", "0"},
                              {999, "999", "999"},
                              {9999, "9,999", "9.999"},
                              {10000, "10K", "10K"},
                              {12960, "13K", "13K"},
                              {12340, "12.3K", "12,3K"},
                              {10250, "10.3K", "10,3K"},  // a half goes away from zero
                              {99999, "100K", "100K"},
                              {100000, "100K", "100K"},
                              {12345678, "12.3KK", "12,3KK"},
                              {-12345, "-12,345", "-12.345"}})
            EXPECT_EQ(Extensions::FormatToK(c.num), comma ? c.comma : c.point) << c.num;
    });
    engine::Culture::Set(engine::Culture::Invariant());
    EXPECT_EQ(Extensions::FormatToK(12960.9f), "13K");
    EXPECT_EQ(Extensions::FormatToK(-9999.9f), "-9,999");  // toward zero
    // The value stops at 2147483647, which is 2147.48 millions; the text is grouped and has no
    // decimal here.
    EXPECT_EQ(Extensions::FormatToK(1e20f), "2,147KK");    // held at the int range, not undefined
}

TEST_F(ExtensionsTexts, SuffixFormFollowsItsSwitchesAndPattern) {
    struct Case {
        float number;
        const char* pattern;
        bool kilo, mega;
        const char* point;
        const char* comma;
    };
    // The thousands switch applies from exactly 1000 and the millions switch to the larger values.
    // With millions off, 1234567 falls back to thousands and gives 1234.6K; with thousands off,
    // 1500 stays plain even when millions are on. Negative numbers get no suffix.
    InBothCultures([](bool comma) {
        for (const Case& c : {Case{999, "0.#", true, true, "999", "999"},
                              {1500, "0.#", true, true, "1.5K", "1,5K"},
                              {1234567, "0.#", true, true, "1.2M", "1,2M"},
                              {1234567, "0.#", true, false, "1234.6K", "1234,6K"},
                              {1500, "0.#", false, true, "1500", "1500"},
                              {1500, "0.#", false, false, "1500", "1500"},
                              {1000, "0.00", true, true, "1.00K", "1,00K"},
                              {2500000, "#,0.0", false, false, "2,500,000.0", "2.500.000,0"},
                              {-5000, "0.#", true, true, "-5000", "-5000"}})
            EXPECT_EQ(Extensions::ToStringWithSuffix(c.number, c.pattern, c.kilo, "K", c.mega, "M"),
                      comma ? c.comma : c.point)
                << c.number << " " << c.pattern;
    });
    engine::Culture::Set(engine::Culture::Invariant());
    EXPECT_EQ(Extensions::ToStringWithSuffix(2048, "0.0", true, " kB"), "2.0 kB");
    EXPECT_EQ(Extensions::ToStringWithSuffix(3.0e6, "0.#"), "3M");
}

TEST_F(ExtensionsTexts, ClockTextsDropDaysAndMilliseconds) {
    const auto t = engine::TimeSpan::FromParts(1, 2, 3, 4) + engine::TimeSpan(1234567);  // + 0.123 s
    // The day is dropped, not turned into hours: 1 day and 2 hours give 2, not 26. The leading
    // hour has no padding, while minutes and seconds have two digits, even when the minutes come
    // first.
    EXPECT_EQ(Extensions::StripMilliseconds(t), "2:03:04");
    EXPECT_EQ(Extensions::StripHoursAndMiliseconds(t), "03:04");
    EXPECT_EQ(Extensions::StripMilliseconds(engine::TimeSpan::FromParts(0, 13, 59, 5)), "13:59:05");
    EXPECT_EQ(Extensions::StripHoursAndMiliseconds(engine::TimeSpan::FromParts(0, 13, 59, 5)), "59:05");
}

}  // namespace
