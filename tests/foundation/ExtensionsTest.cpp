#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Ticks.h"
#include "foundation/Extensions.h"

namespace {

using Korvel::Helpers::Extensions;

class ExtensionsTest : public ::testing::Test {
  protected:
    ExtensionsTest() : ticks_(std::make_shared<engine::ManualTickCounter>(1000)) {
        engine::Ticks::Set(ticks_);
    }
    std::shared_ptr<engine::ManualTickCounter> ticks_;
};

TEST_F(ExtensionsTest, AShuffleIsAPermutationAndTheSameMillisecondGivesTheSameOrder) {
    const std::vector<std::string> deck = {"a", "b", "c", "d", "e", "f", "g", "h"};
    auto first = deck, second = deck;
    Extensions::FisherYatesCardDeckShuffle(first);
    Extensions::FisherYatesCardDeckShuffle(second);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), deck.begin()));
    EXPECT_NE(first, deck);

    ticks_->Advance(1);
    auto later = deck;
    Extensions::FisherYatesCardDeckShuffle(later);
    EXPECT_TRUE(std::is_permutation(later.begin(), later.end(), deck.begin()));
    EXPECT_NE(later, first);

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
        ticks_->Set(ms);
        std::vector<int> v(n);
        std::iota(v.begin(), v.end(), 0);
        Extensions::FisherYatesCardDeckShuffle(v);
        for (int place = 0; place < n; ++place) seen.insert({v[place], place});
        std::vector<int> pair = {0, 1};
        Extensions::FisherYatesCardDeckShuffle(pair);
        pairs.insert(pair);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(n * n));
    EXPECT_EQ(pairs.size(), 2u);
}

TEST_F(ExtensionsTest, RandomElementPicksEveryElementOfTheList) {
    const std::vector<int> list = {3, 5, 8};
    std::set<int> picked;
    for (int i = 0; i < 100; ++i) picked.insert(Extensions::RandomElement(list));
    EXPECT_EQ(picked, (std::set<int>{3, 5, 8}));
}

}  // namespace
