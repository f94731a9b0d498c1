#include "foundation/TimeSpanText.h"

#include <cstdint>
#include <cstdio>

namespace Korvel::Helpers {

namespace {
struct Parts {
    bool negative = false;
    uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
};
Parts Split(engine::TimeSpan span) {
    const int64_t ticks = span.Ticks();
    // The magnitude as unsigned, so the most negative span splits too.
    const uint64_t abs = ticks < 0 ? 0 - uint64_t(ticks) : uint64_t(ticks);
    return {ticks < 0,
            abs / engine::kTicksPerDay,
            abs / engine::kTicksPerHour % 24,
            abs / engine::kTicksPerMinute % 60,
            abs / engine::kTicksPerSecond % 60,
            abs % engine::kTicksPerSecond};
}
std::string Clock(const Parts& p) {
    char text[16];
    std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(p.hours),
                  static_cast<unsigned long long>(p.minutes), static_cast<unsigned long long>(p.seconds));
    return text;
}
}  // namespace

std::string TimeSpanStandardText(engine::TimeSpan span) {
    const Parts p = Split(span);
    std::string out = p.negative ? "-" : "";
    if (p.days > 0) out += std::to_string(p.days) + ".";
    out += Clock(p);
    if (p.fraction > 0) {
        char fraction[16];
        std::snprintf(fraction, sizeof fraction, ".%07llu", static_cast<unsigned long long>(p.fraction));
        out += fraction;
    }
    return out;
}

std::string CountdownText(engine::TimeSpan span) {
    // The standard text with its fraction always there is [-][d.]hh:mm:ss.fffffff: longer than 16
    // characters exactly when there is a sign or days, the part before the last 17 characters then
    // being "-", "d" or "-d".
    const Parts p = Split(span);
    std::string out = p.negative ? "-" : "";
    if (p.days > 0) out += std::to_string(p.days) + "d ";
    return out + Clock(p);
}

}  // namespace Korvel::Helpers
