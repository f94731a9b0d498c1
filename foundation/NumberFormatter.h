#pragma once
#include <string>

// The short display form of every amount: the first digits, at most two decimals, a suffix for
// thousands (k), millions (m), milliards (md) and billions (b), and a cap beyond. It truncates; it
// never rounds the last digit up.
class NumberFormatter {
  public:
    static std::string FormatNumberToDisplay(long long number, bool onlyOneDecimalWithK = true);
    static std::string FormatNumberToDisplay(float number);
    static std::string FormatNumberStringToDisplay(const std::string& number);
    static std::string RemoveZerosAfterDecimalPoint(double decimalNumber, int placesAfterDecimal = 2);

    static const char* const formatSufixes_[4];
};
