/*
 * Checks Hollowbean::ClampToInt against tables of inputs and expected ints. The first table holds
 * doubles: fractions, both edges of int, infinities and NaN, which must give 0. The second takes
 * sums in 64 bits and casts them to double before the call, and two float inputs at the upper edge
 * close the test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "foundation/ClampToInt.h"

namespace {

TEST(ClampToIntTest, ValuesPastTheIntRangeStopAtItsEdgeAndFractionsTruncateTowardsZero) {
    struct Case {
        double v;
        int expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0, 0},
        {-1.7, -1},
        {1.7, 1},
        {2147483646.9, 2147483646},
        {2147483647.0, INT_MAX},
        {2147483647.5, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483648.5, INT_MIN},
        {1e300, INT_MAX},
        {-1e300, INT_MIN},
        {inf, INT_MAX},
        {-inf, INT_MIN},
        {std::nan(""), 0},
    };
    for (const Case& k : cases) EXPECT_EQ(Hollowbean::ClampToInt(k.v), k.expected) << k.v;
}

TEST(ClampToIntTest, SumsOfIntsTakenIn64BitsLandWhereExactArithmeticDoes) {
    struct Case {
        long long v;
        int expected;
    };
    // One operand is widened before each addition, because INT_MAX + 1 computed in int would
    // overflow, which is undefined.
    const Case cases[] = {
        {static_cast<long long>(INT_MAX) + 1, INT_MAX},
        {static_cast<long long>(INT_MAX) + INT_MAX, INT_MAX},
        {static_cast<long long>(INT_MIN) - 1, INT_MIN},
        {static_cast<long long>(INT_MIN) + INT_MIN, INT_MIN},
        {static_cast<long long>(INT_MAX) - 1, INT_MAX - 1},
        {static_cast<long long>(INT_MIN) + 1, INT_MIN + 1},
        {LLONG_MAX, INT_MAX},
        {LLONG_MIN, INT_MIN},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Hollowbean::ClampToInt(static_cast<double>(k.v)), k.expected) << k.v;
    // A float read back from a save: the largest one below 2^31 is kept, 2^31 stops at the edge.
    EXPECT_EQ(Hollowbean::ClampToInt(2147483520.0f), 2147483520);
    // Floats just below 2^31 are 128 apart, so 2147483520 is 2^31 - 128 and no float equals
    // INT_MAX itself.
    EXPECT_EQ(Hollowbean::ClampToInt(2147483648.0f), INT_MAX);
}

}  // namespace
