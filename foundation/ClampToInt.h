#pragma once
#include <climits>
#include <cmath>

namespace Hollowbean {

// Balances, piles and earnings are ints in the save: a sum or a product that would leave the int range
// stops at its edge instead of wrapping. Fractions are truncated towards zero; NaN reads as 0. A 64-bit
// sum of ints converts to double exactly, so it clamps just as in whole-number arithmetic.
inline int ClampToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace Hollowbean
