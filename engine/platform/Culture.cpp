/*
 * Reads the decimal and group separators from the user's locale and formats numbers with them.
 * Current loads the culture on first use and keeps it until Set replaces it or Reset drops it,
 * after which the next call reads the locale again. The formatters print with a point and then
 * swap in the separator.
 */
#include "engine/platform/Culture.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace engine {

namespace {
std::optional<Culture>& Override() {
    static std::optional<Culture> c;
    return c;
}

std::string Localize(std::string s, const Culture& c) {
    for (char& ch : s)
        if (ch == '.') ch = c.decimalSeparator;
    return s;
}
}  // namespace

Culture Culture::FromLocale() {
    Culture c;
    // The user's locale, without changing the process's own (printf stays in the C locale).
    const char* lang = std::getenv("LC_ALL");
    // Same precedence as the C library: LC_ALL, then LC_NUMERIC, then LANG, with empty counting as
    // unset.
    if (!lang || !*lang) lang = std::getenv("LC_NUMERIC");
    if (!lang || !*lang) lang = std::getenv("LANG");
    if (lang && *lang) {
        if (locale_t loc = newlocale(LC_NUMERIC_MASK, lang, static_cast<locale_t>(0))) {
            locale_t old = uselocale(loc);
            const lconv* lc = localeconv();
            if (lc->decimal_point && lc->decimal_point[0]) c.decimalSeparator = lc->decimal_point[0];
            // A separator must fit in one char, so a multi-byte one, such as a UTF-8 no-break
            // space, is passed over. With a decimal comma the group separator then becomes a
            // point, so that the two differ.
            if (lc->thousands_sep && lc->thousands_sep[0] &&
                static_cast<unsigned char>(lc->thousands_sep[0]) < 128)
                c.groupSeparator = lc->thousands_sep[0];
            else if (c.decimalSeparator == ',')
                c.groupSeparator = '.';
            // The thread's previous locale must be back in place before this one is freed.
            uselocale(old);
            freelocale(loc);
        }
    }
    return c;
}

const Culture& Culture::Current() {
    if (!Override()) Override() = FromLocale();
    return *Override();
}
void Culture::Set(Culture culture) {
    Override() = culture;
}
void Culture::Reset() {
    Override().reset();
}

std::string Culture::Fixed(double value, int decimals) const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return Localize(buf, *this);
}

std::string Culture::General(double value) const {
    char buf[64];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 gives 0.3. From 1E+15 upwards the exponent
    // form appears.
    std::snprintf(buf, sizeof buf, "%.15G", value);
    return Localize(buf, *this);
}

std::string Culture::Grouped(long long value) const {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A separator goes in wherever a multiple of three digits remains: 1234567 has seven, so
        // it breaks before indexes 1 and 4, giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out += groupSeparator;
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

}  // namespace engine
