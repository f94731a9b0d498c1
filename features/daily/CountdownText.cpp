#include "features/daily/CountdownText.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "foundation/CloudServicesManager.h"

namespace daily {

std::string CountdownText(engine::TimeSpan remaining) {
    // Nothing is left to count once the end has passed; a clock set back shows the days ahead.
    if (remaining.Ticks() < 0) remaining = engine::TimeSpan();
    char out[40];
    const int days = remaining.Days();
    if (days > 0)
        std::snprintf(out, sizeof out, "%dd %02d:%02d:%02d", days, remaining.Hours(), remaining.Minutes(),
                      remaining.Seconds());
    else
        std::snprintf(out, sizeof out, "%02d:%02d:%02d", remaining.Hours(), remaining.Minutes(),
                      remaining.Seconds());
    return out;
}

int RemoteInt(const char* key) {
    const double v = std::trunc(CloudServicesManager::GetConfigValue(key).DoubleValue());
    if (!std::isfinite(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace daily
