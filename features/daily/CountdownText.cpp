#include "features/daily/CountdownText.h"

#include <cstdio>

#include "foundation/ClampToInt.h"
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
    return Hollowbean::ClampToInt(CloudServicesManager::GetConfigValue(key).DoubleValue());
}

}  // namespace daily
