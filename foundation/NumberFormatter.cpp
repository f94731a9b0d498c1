/*
 * Shortens an amount by counting its integer digits, dividing it by the matching power of a
 * thousand, cutting the quotient to one or two decimals and adding a suffix. The integer overload
 * does the scaling; the float overload passes values of four or more integer digits to it, and the
 * string overload parses its text and picks one of the two. RemoveZerosAfterDecimalPoint does the
 * cutting and writes the decimal separator of the current culture. Nothing is kept between calls.
 */
#include "foundation/NumberFormatter.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Culture.h"

const char* const NumberFormatter::formatSufixes_[4] = {"k", "m", "md", "b"};

namespace {
// Gives at least one piece, even for empty text: "1.25" becomes "1" and "25", and text without a
// separator comes back whole.
std::vector<std::string> SplitAtSeparators(const std::string& t) {
    std::vector<std::string> pieces(1);
    for (char c : t) {
        if (c == ',' || c == '.')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}
}  // namespace

namespace {
// whole / 10^p written with its trailing zeros dropped: what the general format gives for such a
// quotient while it has at most 15 digits, without the cost of a printf.
std::string ExactQuotient(long long whole, int p, char decimal) {
    const bool negative = whole < 0;
    unsigned long long u =
        negative ? 0ULL - static_cast<unsigned long long>(whole) : static_cast<unsigned long long>(whole);
    char digits[32];
    int n = 0;
    do {
        // Digits are stored lowest first, so index p - 1 is the first decimal. For whole = 1250
        // and p = 2 they are 0, 5, 2, 1; first becomes 1 and the text is "12.5".
        digits[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u);
    while (n <= p) digits[n++] = '0';  // at least one digit before the point
    int first = 0;                     // lowest decimal digit kept
    while (first < p && digits[first] == '0') ++first;
    std::string out;
    out.reserve(24);
    if (negative && (n > first)) out += '-';
    for (int i = n - 1; i >= p; --i) out += digits[i];
    if (first < p) {
        out += decimal;
        for (int i = p - 1; i >= first; --i) out += digits[i];
    }
    if (out == "-0") out = "0";
    return out;
}
}  // namespace

std::string NumberFormatter::RemoveZerosAfterDecimalPoint(double x, int p) {
    const double f = static_cast<double>(std::pow(10.0f, static_cast<float>(p)));
    const double product = f * x;
    // Past what a 64-bit integer holds there is nothing left to truncate.
    const double whole = std::fabs(product) < 9.2e18 ? static_cast<double>(static_cast<long long>(product))
                                                     : std::trunc(product);
    const engine::Culture& c = engine::Culture::Current();
    // Inside these limits the quotient has at most 14 digits, so the integer path is exact. NaN
    // fails this comparison and the one above, so it reaches the general format without an integer
    // cast.
    if (p >= 0 && p <= 6 && std::fabs(whole) < 1e14)
        return ExactQuotient(static_cast<long long>(whole), p, c.decimalSeparator);
    const double y = whole / f;
    const std::string t = c.General(y);
    const auto pieces = SplitAtSeparators(t);
    if (pieces.size() != 2) return t;
    const std::string& second = pieces[1];
    if ((second.size() == 1 && second[0] == '0') ||
        (second.size() >= 2 && second[0] == '0' && second[1] == '0'))
        return pieces[0];
    if (second.size() >= 2 && second[1] == '0') return c.Fixed(y, 1);
    return t;
}

std::string NumberFormatter::FormatNumberToDisplay(long long number, bool onlyOneDecimalWithK) {
    int d = 0;
    // The magnitude is taken in unsigned arithmetic so that the most negative value can be
    // negated. Zero counts as one digit.
    for (unsigned long long u = number < 0 ? 0ULL - static_cast<unsigned long long>(number) : number;;
         u /= 10) {
        ++d;
        if (u < 10) break;
    }
    if (d <= 0) {
        engine::Log::Error("Could not format given number");
        return "0";
    }
    if (d < 4) return std::to_string(number);
    // Each further group of three digits moves one suffix on: 1234567 has 7 digits, so power
    // becomes 9, i becomes 1, and 1.234567 is cut to "1.23m".
    int i = 0;
    int power = 6;
    while (power < d) {
        power += 3;
        ++i;
    }
    // Sixteen digits bring i to 4, one past the last suffix, so this return also keeps the array
    // index below in range.
    if (i >= 4) return std::string("999,99") + formatSufixes_[3] + "+";
    static const double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double divisor = kPowers[power - 3];
    const int p = (onlyOneDecimalWithK && d >= 4 && d <= 6) ? 1 : 2;
    // Cutting keeps a value within its suffix: 999999 gives "999.9k", where rounding would give
    // 1000k.
    return RemoveZerosAfterDecimalPoint(static_cast<double>(number) / divisor, p) + formatSufixes_[i];
}

std::string NumberFormatter::FormatNumberToDisplay(float number) {
    const std::string fixed = engine::Culture::Current().Fixed(number, 2);
    const auto pieces = SplitAtSeparators(fixed);
    const int d = static_cast<int>(pieces[0].size()) - (number < 0 ? 1 : 0);
    if (d < 4) return RemoveZerosAfterDecimalPoint(number, 2);
    // Rounded down into 32 bits, as the counters hold it; beyond that the cap applies.
    const double down = std::floor(static_cast<double>(number));
    // Clamping comes before the cast, which is undefined for a double outside the integer's range.
    const long long whole = down >= 2147483647.0    ? 2147483647LL
                            : down <= -2147483648.0 ? -2147483648LL
                                                    : static_cast<long long>(down);
    // Thousands keep two decimals here: 12345 as a float gives "12.34k", as an integer "12.3k".
    return FormatNumberToDisplay(whole, d > 6);
}

std::string NumberFormatter::FormatNumberStringToDisplay(const std::string& number) {
    if (number.find(',') != std::string::npos || number.find('.') != std::string::npos) {
        std::string text = number;
        const char dec = engine::Culture::Current().decimalSeparator;
        for (char& c : text) {
            // A separator other than the culture's decimal one becomes a terminator, and strtof
            // stops reading there.
            if (c == dec)
                c = '.';
            else if (c == ',' || c == '.')
                c = '\0';
        }
        return FormatNumberToDisplay(std::strtof(text.c_str(), nullptr));
    }
    // Text without leading digits parses as 0, and a number too large for 64 bits saturates and
    // ends in the cap text.
    return FormatNumberToDisplay(std::strtoll(number.c_str(), nullptr, 10), true);
}
