/*
 * Pins down the random generator: its exact output for known seeds, the repeatability of a seed,
 * and the bounds of each kind of draw. Draws pulls a mixed series from one generator, and the seed
 * test compares whole series from separate, reseeded and shared generators. The other tests call
 * the range methods directly, including with empty and reversed bounds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/platform/Random.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using engine::Random;

namespace {
// A mix of every kind of draw, as a run of the game would make them.
std::vector<double> Draws(Random& r) {
    // Floats and ints convert to double without loss, so comparing two vectors compares the 250
    // draws exactly. The draws share one state, so their order is part of the sequence.
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(r.Range(0, 360));
        out.push_back(r.Range(-2.5f, 7.0f));
        out.push_back(r.Value());
        out.push_back(r.NextDouble());
        out.push_back(r.Next(3));
    }
    return out;
}
}  // namespace

TEST(Random, MatchesTheReferenceGenerator) {
    // First outputs of xoshiro128** seeded through splitmix64, from the algorithm's reference code.
    Random zero(0), answer(42);
    // Fixed expected values also catch a change that is still repeatable but would alter what a
    // stored seed produces.
    for (uint32_t expected : {3737715805u, 2584255861u, 2876756834u, 3286328325u})
        EXPECT_EQ(zero.NextUInt32(), expected);
    for (uint32_t expected : {1776835114u, 4165204688u, 17111135u, 2317295270u})
        EXPECT_EQ(answer.NextUInt32(), expected);
}

TEST(Random, OneSeedGivesOneSequence) {
    Random a(12345), b(12345), c(12346);
    auto first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    EXPECT_NE(first, Draws(c));
    a.Seed(12345);
    EXPECT_EQ(Draws(a), first) << "reseeding starts the sequence again";
    EXPECT_EQ(a.SeedValue(), 12345u);

    // Draws moves the shared generator on, so it is seeded again before the second comparison.
    Random::SeedShared(12345);
    EXPECT_EQ(Draws(Random::Shared()), first);
    Random::SeedShared(12345);
    EXPECT_EQ(Draws(Random::Shared()), first);
}

TEST(Random, RangesKeepTheirBounds) {
    Random r(7);
    // Range(-1, 2) can give -1, 0 or 1, because the upper integer bound is excluded. The flags
    // show that both ends really occur, which the bounds checks alone would not.
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        sawLow |= v == -1;
        sawHigh |= v == 1;
        float f = r.Range(30.0f, 100.0f);
        ASSERT_GE(f, 30.0f);
        ASSERT_LE(f, 100.0f);
        // Float bounds may come in either order and raise no objection here, while a reversed
        // integer range is reported as an error.
        float reversed = r.Range(1.0f, -1.0f);
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 1.0f);
        float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        // The span from INT_MIN to INT_MAX does not fit in an int, so a width computed in int
        // would overflow.
        int wide = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, EmptyAndReversedIntegerRanges) {
    platform_test::ErrorCapture errors;
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(errors.Count(), 0u) << "an empty range is allowed";
    // A reversed range returns its first argument and Next(-1) returns 0, each with one error,
    // which gives the two counted below.
    EXPECT_EQ(r.Range(5, 3), 5);
    EXPECT_EQ(r.Next(-1), 0);
    EXPECT_EQ(errors.Count(), 2u);
}
