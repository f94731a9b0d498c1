#include "foundation/NumberFormatter.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Culture.h"

const char* const NumberFormatter::formatSufixes_[4] = {"k", "m", "md", "b"};

namespace {
std::vector<std::string> SplitAtSeparators(const std::string& t) {
    std::vector<std::string> pieces(1);
    for (char c : t) {
        if (c == ',' || c == '.') pieces.emplace_back();
        else pieces.back() += c;
    }
    return pieces;
}
}  // namespace

std::string NumberFormatter::RemoveZerosAfterDecimalPoint(double x, int p) {
    const double f = static_cast<double>(std::pow(10.0f, static_cast<float>(p)));
    const double product = f * x;
    // Past what a 64-bit integer holds there is nothing left to truncate.
    const double whole = std::fabs(product) < 9.2e18 ? static_cast<double>(static_cast<long long>(product)) : std::trunc(product);
    const double y = whole / f;
    const engine::Culture& c = engine::Culture::Current();
    const std::string t = c.General(y);
    const auto pieces = SplitAtSeparators(t);
    if (pieces.size() != 2) return t;
    const std::string& second = pieces[1];
    if ((second.size() == 1 && second[0] == '0') || (second.size() >= 2 && second[0] == '0' && second[1] == '0'))
        return pieces[0];
    if (second.size() >= 2 && second[1] == '0') return c.Fixed(y, 1);
    return t;
}

std::string NumberFormatter::FormatNumberToDisplay(long long number, bool onlyOneDecimalWithK) {
    const std::string s = std::to_string(number);
    const int d = static_cast<int>(s.size()) - (number < 0 ? 1 : 0);
    if (d <= 0) {
        engine::Log::Error("Could not format given number");
        return "0";
    }
    if (d < 4) return s;
    int i = 0;
    int power = 6;
    while (power < d) {
        power += 3;
        ++i;
    }
    if (i >= 4) return std::string("999,99") + formatSufixes_[3] + "+";
    const double divisor = std::pow(10.0, power - 3);
    const int p = (onlyOneDecimalWithK && d >= 4 && d <= 6) ? 1 : 2;
    return RemoveZerosAfterDecimalPoint(static_cast<double>(number) / divisor, p) + formatSufixes_[i];
}

std::string NumberFormatter::FormatNumberToDisplay(float number) {
    const std::string fixed = engine::Culture::Current().Fixed(number, 2);
    const auto pieces = SplitAtSeparators(fixed);
    const int d = static_cast<int>(pieces[0].size()) - (number < 0 ? 1 : 0);
    if (d < 4) return RemoveZerosAfterDecimalPoint(number, 2);
    // Rounded down into 32 bits, as the counters hold it; beyond that the cap applies.
    const double down = std::floor(static_cast<double>(number));
    const long long whole = down >= 2147483647.0 ? 2147483647LL : down <= -2147483648.0 ? -2147483648LL : static_cast<long long>(down);
    return FormatNumberToDisplay(whole, d > 6);
}

std::string NumberFormatter::FormatNumberStringToDisplay(const std::string& number) {
    if (number.find(',') != std::string::npos || number.find('.') != std::string::npos) {
        std::string text = number;
        const char dec = engine::Culture::Current().decimalSeparator;
        for (char& c : text) {
            if (c == dec) c = '.';
            else if (c == ',' || c == '.') c = '\0';
        }
        return FormatNumberToDisplay(std::strtof(text.c_str(), nullptr));
    }
    return FormatNumberToDisplay(std::strtoll(number.c_str(), nullptr, 10), true);
}
