#include "foundation/CloudServicesManager.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/CloudConfig.h"
#include "engine/platform/Executor.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/storage/PlayerPrefs.h"

namespace {
struct CloudStatics {
    bool loaderEnd = false;
    bool isCloudInitialized = false;
    bool remoteConfigReady = false;
    bool defaultsInstalled = false;
    std::vector<CloudServicesManager::RCActivationType> activations;
    std::map<std::string, ConfigValue> active;
};
CloudStatics& S() {
    return engine::ProcessState::Get<CloudStatics>();
}

ConfigValue Num(double d) {
    return ConfigValue{d};
}
ConfigValue Text(const char* s) {
    return ConfigValue{std::string(s)};
}
ConfigValue Bool(bool b) {
    return ConfigValue{b};
}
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
        {"TownsUnlockBoundsOverrides",
         Text(R"({"enabled":true,"Values":[0,1700,50000,175000,375000,850000,1900000]})")},
    };
    return defaults;
}

namespace {
ConfigValue FromJson(const nlohmann::json& j) {
    if (j.is_boolean()) return ConfigValue{j.get<bool>()};
    if (j.is_number()) return ConfigValue{j.get<double>()};
    if (j.is_string()) return ConfigValue{j.get<std::string>()};
    if (j.is_null()) return ConfigValue{};
    return ConfigValue{j.dump()};  // a JSON document given as an object
}

void FinishFetch() {
    auto& s = S();
    if (s.loaderEnd) {
        engine::PlayerPrefs::SetInt(CloudServicesManager::ACTIVATE_REMOTE_CONFIG_KEY, 1);
        engine::Log::Info("REMOTE CONFIG - cached or default");
    } else {
        engine::CloudConfig::Instance().Activate();
        engine::Log::Info("==== 1");
        engine::PlayerPrefs::SetInt(CloudServicesManager::ACTIVATE_REMOTE_CONFIG_KEY, -1);
        engine::Log::Info("==== 2");
        engine::Log::Info("REMOTE CONFIG - fresh from server or cached");
        engine::Log::Info("==== 3");
        s.activations.push_back(CloudServicesManager::RCActivationType::immediate);
        engine::Log::Info("==== 4");
    }
    s.remoteConfigReady = true;
    std::string all;
    std::map<std::string, bool> keys;
    for (const auto& [k, v] : CloudServicesManager::Defaults()) keys[k] = true;
    const nlohmann::json activeValues = engine::CloudConfig::Instance().ActiveValues();
    for (const auto& [k, v] : activeValues.items()) keys[k] = true;
    for (const auto& [k, present] : keys)
        all += "\n" + k + ": " + CloudServicesManager::GetConfigValue(k).StringValue();
    engine::Log::Info("\u2588\u2588all RC keys/values: " + all);
}

void InitCloudServices() {
    auto& s = S();
    s.defaultsInstalled = true;  // the built-in defaults table is always behind GetConfigValue
    s.activations.clear();
    if (engine::PlayerPrefs::GetInt(CloudServicesManager::ACTIVATE_REMOTE_CONFIG_KEY, -1) > 0) {
        engine::CloudConfig::Instance().Activate();
        engine::PlayerPrefs::SetInt(CloudServicesManager::ACTIVATE_REMOTE_CONFIG_KEY, -1);
        s.activations.push_back(CloudServicesManager::RCActivationType::afterNextRun);
    }
    engine::CloudConfig::Instance().Fetch([](bool) { FinishFetch(); });
    s.isCloudInitialized = true;
}
}  // namespace

BackendError::BackendError(Code c, std::string customText) : code(c), desc_(std::move(customText)) {
    if (desc().empty()) desc_ = NO_DESC;
}

std::string BackendError::desc() const {
    if (desc_ != NO_DESC) return desc_;
    switch (code) {
        case Code::NONE:
            return "Error handled in a wrong way (no error)";
        case Code::CANT_FIX_CLOUD_DEPENDENCIES:
            return "Could not fix Cloud dependencies";
    }
    return "Not handled error message";
}

void CloudServicesManager::Initialize(std::function<void(bool, BackendError)> onInitFinished) {
    if (S().isCloudInitialized) {
        if (onInitFinished) onInitFinished(true, BackendError::GetNone());
        return;
    }
    if (engine::CloudConfig::Instance().DependenciesAvailable()) {
        InitCloudServices();
        if (onInitFinished) onInitFinished(true, BackendError::GetNone());
        return;
    }
    // Ask for a fix off the main thread and look again on it.
    engine::Executors::Post([onInitFinished] {
        engine::MainThreadDispatcher::Instance().Enqueue([onInitFinished] {
            if (engine::CloudConfig::Instance().DependenciesAvailable()) {
                InitCloudServices();
                if (onInitFinished) onInitFinished(true, BackendError::GetNone());
            } else if (onInitFinished) {
                // The built-in defaults still answer every reader, so the game plays the same offline.
                onInitFinished(false, BackendError(BackendError::Code::CANT_FIX_CLOUD_DEPENDENCIES, ""));
            }
        });
    });
}

ConfigValue CloudServicesManager::GetConfigValue(const std::string& key) {
    if (auto it = S().active.find(key); it != S().active.end()) return it->second;
    const nlohmann::json remote = engine::CloudConfig::Instance().ActiveValue(key);
    if (!remote.is_null()) return FromJson(remote);
    if (auto it = Defaults().find(key); it != Defaults().end()) return it->second;
    return ConfigValue{};
}

bool CloudServicesManager::IsCloudInitialized() {
    return S().isCloudInitialized;
}
bool CloudServicesManager::IsRemoteConfigReady() {
    return S().remoteConfigReady;
}
bool CloudServicesManager::HasConfigValue(const std::string& key) {
    if (!S().defaultsInstalled) return false;
    return Defaults().count(key) || !engine::CloudConfig::Instance().ActiveValue(key).is_null();
}
std::vector<CloudServicesManager::RCActivationType> CloudServicesManager::GetRCActivationTypes() {
    return S().activations;
}
bool CloudServicesManager::DeveloperModeEnabled() {
    return engine::PlayerPrefs::GetInt(CLOUD_RC_DEBUG_MODE_KEY, 0) > 0;
}
void CloudServicesManager::set_DeveloperModeEnabled(bool v) {
    engine::PlayerPrefs::SetInt(CLOUD_RC_DEBUG_MODE_KEY, v ? 1 : 0);
}

void CloudServicesManager::EndTimeForLoadRemoteConfig() {
    S().loaderEnd = true;
}
bool CloudServicesManager::loaderEnd() {
    return S().loaderEnd;
}
void CloudServicesManager::SetActiveValue(const std::string& key, ConfigValue value) {
    S().active[key] = std::move(value);
}
void CloudServicesManager::ClearActiveValues() {
    S().active.clear();
}
