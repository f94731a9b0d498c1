#include "features/daily/CountdownText.h"

#include "foundation/ClampToInt.h"
#include "foundation/CloudServicesManager.h"
#include "foundation/TimeSpanText.h"

namespace daily {

std::string CountdownText(engine::TimeSpan remaining) {
    // Nothing is left to count once the end has passed; a clock set back shows the days ahead.
    if (remaining.Ticks() < 0) remaining = engine::TimeSpan();
    return Korvel::Helpers::CountdownText(remaining);
}

int RemoteInt(const char* key) {
    return Hollowbean::ClampToInt(CloudServicesManager::GetConfigValue(key).DoubleValue());
}

}  // namespace daily
