#include "foundation/CloudServicesManager.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/ProcessState.h"

namespace {
struct CloudStatics {
    bool loaderEnd = false;
    std::map<std::string, ConfigValue> active;
};
CloudStatics& S() { return engine::ProcessState::Get<CloudStatics>(); }

ConfigValue Num(double d) { return ConfigValue{d}; }
ConfigValue Text(const char* s) { return ConfigValue{std::string(s)}; }
ConfigValue Bool(bool b) { return ConfigValue{b}; }
}  // namespace

// The notification service owns this document's rules; an empty rule list until it is authored.
const char* const CloudServicesManager::REMOTE_NOTIFICATIONS_DEFAULT = R"({"Notifications":[]})";

double ConfigValue::DoubleValue() const {
    if (auto* d = std::get_if<double>(&value)) return *d;
    if (auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&value)) {
        char* end = nullptr;
        double d = std::strtod(s->c_str(), &end);
        return end && *end == '\0' && std::isfinite(d) ? d : 0;
    }
    return 0;
}

std::string ConfigValue::StringValue() const {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto* d = std::get_if<double>(&value)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", *d);
        return buf;
    }
    return "";
}

bool ConfigValue::BooleanValue() const {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    if (auto* s = std::get_if<std::string>(&value)) return *s == "true" || *s == "True" || *s == "1";
    if (auto* d = std::get_if<double>(&value)) return *d != 0;
    return false;
}

const std::map<std::string, ConfigValue>& CloudServicesManager::Defaults() {
    static const std::map<std::string, ConfigValue> defaults = {
        {"WorldOrder", Text(R"({"Values":[6,3,4,5,7,2,1]})")},
        {"BoostSpawnRate", Num(120)},
        {"GemsOnTableSpawnRate", Num(2)},
        {"IdleEarnConstantMultiply", Num(1)},
        {"IdleEarnADMultiplyValue", Num(2)},
        {"IdleEarnGemMultiplyValue", Num(3)},
        {"IdleEarnGemMultiplyPrice", Num(5)},
        {"InterstitialShowRate", Num(150)},
        {"ShowUpperBanner", Bool(true)},
        {"VipGemRate", Num(5)},
        {"VipMoneyMultiplier", Num(20)},
        {"BoostSequence", Text("[2,1,3,2,1,0,1,3,2,1,0,2,3,1,3,2,1,0,3,0]")},
        {"BoostProfitsPercentage", Num(22)},
        {"BoostX4Percentage", Num(22)},
        {"BoostX30Percentage", Num(36)},
        {"BoostVipPercentage", Num(15)},
        {"BoostForGemsPrice", Num(5)},
        {"HappyHoursResetHours", Num(12)},
        {"HoursToNextDailyGift", Num(24)},
        {"PushNotificationsSettings", Text(REMOTE_NOTIFICATIONS_DEFAULT)},
        {"NumberOfDaysInDailyRemoteNotification", Num(7)},
        {"CantorCommission", Num(10)},
        {"FullCommissionBank", Num(1000)},
        {"CakeShopPrize", Num(50)},
        {"CoffeeToGoPrizeMoney", Num(30000)},
        {"CoffeeToGoPrizeFame", Num(10000)},
        {"CoffeeToGoGemsPrice", Num(200)},
        {"CurencyRating", Text(R"({"Ratings":[3,3,3,3,3,3,3]})")},
        {"CantorBonusMultiplier", Text("1.3")},
        {"TownsUnlockBoundsOverrides", Text(R"({"enabled":true,"Values":[0,1700,50000,175000,375000,850000,1900000]})")},
    };
    return defaults;
}

ConfigValue CloudServicesManager::GetConfigValue(const std::string& key) {
    if (auto it = S().active.find(key); it != S().active.end()) return it->second;
    if (auto it = Defaults().find(key); it != Defaults().end()) return it->second;
    return ConfigValue{};
}

void CloudServicesManager::EndTimeForLoadRemoteConfig() { S().loaderEnd = true; }
bool CloudServicesManager::loaderEnd() { return S().loaderEnd; }
void CloudServicesManager::SetActiveValue(const std::string& key, ConfigValue value) { S().active[key] = std::move(value); }
void CloudServicesManager::ClearActiveValues() { S().active.clear(); }
