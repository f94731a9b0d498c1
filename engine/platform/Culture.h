#pragma once
#include <string>

namespace engine {

// The device's number format: what separates decimals and groups of thousands. The desktop reads
// it from the locale at start; tests set it.
struct Culture {
    char decimalSeparator = '.';
    char groupSeparator = ',';

    static const Culture& Current();
    static void Set(Culture culture);
    static void Reset();  // back to the locale's
    static Culture FromLocale();
    static Culture Invariant() { return Culture{}; }

    // Fixed-point with `decimals` digits, rounded to nearest, in this culture.
    std::string Fixed(double value, int decimals) const;
    // Up to 15 significant digits, no trailing zeros, no point for whole numbers.
    std::string General(double value) const;
    // Whole number with group separators ("#,0").
    std::string Grouped(long long value) const;
};

}  // namespace engine
