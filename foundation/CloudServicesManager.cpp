/*
 * Answers configuration lookups from three layers and starts the cloud service that feeds the
 * middle one. Initialize checks the dependencies, InitCloudServices starts the fetch, and
 * FinishFetch either activates the configuration or, when EndTimeForLoadRemoteConfig came first,
 * leaves that to a later run. GetConfigValue looks at overrides, then active server values, then
 * built-in defaults, so it has an answer for the default keys whatever the fetch does. Flags,
 * activation list and overrides share one process state; the note to activate later is kept in
 * PlayerPrefs.
 */
#include "foundation/CloudServicesManager.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/CloudConfig.h"
#include "engine/platform/Executor.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/storage/PlayerPrefs.h"

namespace {
struct CloudStatics {
    // Set when the loading time is over; a fetch that finishes after this does not change the
    // values of the running session.
    bool loaderEnd = false;
    bool isCloudInitialized = false;
    // Means that a fetch has finished, not that it succeeded: FinishFetch sets it on both of its
    // paths.
    bool remoteConfigReady = false;
    bool defaultsInstalled = false;
    // How server values came into force since the last InitCloudServices, in order; empty if no
    // activation took place.
    std::vector<CloudServicesManager::RCActivationType> activations;
    // Overrides from SetActiveValue, which win over both the server and the defaults.
    std::map<std::string, ConfigValue> active;
};
CloudStatics& S() {
    return engine::ProcessState::Get<CloudStatics>();
}

// Turns whole-number literals such as 120 into a double, the one numeric form that the readers of
// ConfigValue look for.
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

// The push rules when the remote configuration has none: eight rules, texts as written (their
// spellings and double space are the game's own).
const char* const CloudServicesManager::REMOTE_NOTIFICATIONS_DEFAULT =
    R"J({"RemoteNotification":[)J"
    R"J({"Type":"Daily","Title":["<innocent> Open your caffeteria<exclamation><coffee>","<devil> We want coffee<exclamation><angry>","<party>It's coffee time <clock_1>","<bam>Come back to Brewly! <pray>","<money_1>Caffeteria is waiting for you <money_3>","<bell>Come back to Brewly <bicek>","<flag_1><liberty> New York needs you<exclamation>","<flag_5>London needs <coffee> <exclamation>","<flag_2>Shanghai wants coffee!","<flag_8><mountain>Tokyo needs <coffee> <exclamation>","Paris needs you <exclamation>","<flag_10>Moscow wants coffee!","<flag_12>Rome needs you <exclamation>"],"Description":["A lot of <money_2> is waiting for you<exclamation>","There is money to collect! <bam>","<ppl_1> are waiting, open your cafeteria<exclamation>","We are still closed <lock_1>, open your cafeteria!<key>","Don't waste your <clock_1>, start earning money!<chart_1>","<angry> customers want coffee<exclamation>","<megaphone>Open your cafeteria right now!","<cry>Why your cafeteria is still closed?  Open it right now!<party>","Start earnig <money_2><exclamation>","Don't let the <ppl_1> wait any longer!<bicek>"],"DateAndTime":["2019-11-14 21:21","2019-11-14 08:45","2019-11-14 16:39"],"AddHours":0,"IsTextRandom":true,"Comment":"Push daily notification with randomized title and description"},)J"
    R"J({"Type":"Daily","Title":["<innocent> Open your caffeteria<exclamation><coffee>","<devil> We want coffee<exclamation><angry>","<party>It's coffee time <clock_1>","<bam>Come back to Brewly! <pray>","<money_1>Caffeteria is waiting for you <money_3>","<bell>Come back to Brewly <bicek>"],"Description":["A lot of <money_2> is waiting for you<exclamation>","There is money to collect! <bam>","<ppl_1> are waiting, open your cafeteria<exclamation>","We are still closed <lock_1>, open your cafeteria!<key>","Don't waste your <clock_1>, start earning money!<chart_1>"],"DateAndTime":["2019-11-14 14:00"],"AddHours":168,"IsTextRandom":true,"Comment":"Push daily notification with randomized title and description from 8. day (24*7 = 168)"},)J"
    R"J({"Type":"Idle","Title":["Your cafeteria is closed!<sign_1>"],"Description":["Open it, NOW<exclamation> Start earning money again<exclamation>"],"DateAndTime":[""],"AddHours":0.5,"IsTextRandom":false,"Comment":"Push notification 30 minutes hour after manager time ends"},)J"
    R"J({"Type":"HappyHours","Title":["<tasty>Happy Hours are active! <heartEyes>"],"Description":["Collect your Happy Hour! <sunglasses>"],"DateAndTime":[""],"AddHours":0,"IsTextRandom":false,"Comment":"Push notification when Happy Hours are back"},)J"
    R"J({"Type":"DailyGift","Title":["Collect Your <gift>"],"Description":["Your gift is waiting for you! <hand_1>"],"DateAndTime":[""],"AddHours":0,"IsTextRandom":false,"Comment":"Push notification when Daily Gift were ready to collect"},)J"
    R"J({"Type":"Repeatable","Title":["<innocent> Open your caffeteria<exclamation><coffee>"],"Description":["We are still closed <lock_1>, open your cafeteria!<key>"],"DateAndTime":["2019-11-14 13:00"],"AddHours":72,"IsTextRandom":false,"Comment":"Repeatable push notification from 3rd day; will repeat every day at given hour"},)J"
    R"J({"Type":"CakeShop","Title":["<cookie_1> Cake Shop is ready! <cookie_2>"],"Description":["Collect <gem> for Your <tasty> cakes!"],"DateAndTime":[""],"AddHours":0,"IsTextRandom":false,"Comment":"Push notification when Cake Shop is ready to collect"},)J"
    R"J({"Type":"CoffeeToGo","Title":["<coffee> Coffee To Go is full of <money_1>!"],"Description":["You can collect Your incomes now! <hand_2>"],"DateAndTime":[""],"AddHours":0,"IsTextRandom":false,"Comment":"Push notification when Coffee To Go is ready to collect"})J"
    R"J(]})J";

// Text counts as a number only if strtod consumes it to the end: "1.3" gives 1.3, while "12abc"
// gives 0. Infinite and NaN results become 0, as does a value that was never set, so callers get a
// finite number.
double ConfigValue::DoubleValue() const {
    if (auto* d = std::get_if<double>(&value)) return std::isfinite(*d) ? *d : 0;
    if (auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&value)) {
        char* end = nullptr;
        double d = std::strtod(s->c_str(), &end);
        return end && *end == '\0' && std::isfinite(d) ? d : 0;
    }
    return 0;
}

int ConfigValue::IntValue() const {
    // Truncates towards zero, so 2.9 gives 2 and -2.9 gives -2. The limits are tested before the
    // cast because converting a double outside the int range is undefined; 3e9 therefore gives the
    // largest int. NaN cannot arrive here, as DoubleValue has already turned it into 0.
    const double d = std::trunc(DoubleValue());
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

std::string ConfigValue::StringValue() const {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto* d = std::get_if<double>(&value)) {
        char buf[64];
        // 17 significant digits are enough to read the same double back. Whole numbers stay short,
        // 120 giving "120", but 0.1 gives "0.10000000000000001". The longest result has 24
        // characters, well within the buffer.
        std::snprintf(buf, sizeof buf, "%.17g", *d);
        return buf;
    }
    return "";
}

bool ConfigValue::BooleanValue() const {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    // Only these three spellings are true, so the text "2" is false although the number 2 is true.
    if (auto* s = std::get_if<std::string>(&value)) return *s == "true" || *s == "True" || *s == "1";
    if (auto* d = std::get_if<double>(&value)) return *d != 0;
    return false;
}

const std::vector<std::pair<std::string, ConfigValue>>& CloudServicesManager::DefaultsInOrder() {
    // A vector keeps the rows in the order written, which the log in FinishFetch follows; a map
    // would sort them by key. Lists and structures are held as JSON text, for their readers to
    // parse.
    static const std::vector<std::pair<std::string, ConfigValue>> defaults = {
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

const std::map<std::string, ConfigValue>& CloudServicesManager::Defaults() {
    // The same rows arranged for lookup by key. Both calls return a reference to one static
    // vector, which is what makes the two iterators a valid range.
    static const std::map<std::string, ConfigValue> defaults(DefaultsInOrder().begin(),
                                                             DefaultsInOrder().end());
    return defaults;
}

namespace {
// Integers and fractions both become double. An object or array becomes its JSON text, so a server
// value given as a structure reaches readers in the same form as a default written as text.
ConfigValue FromJson(const nlohmann::json& j) {
    if (j.is_boolean()) return ConfigValue{j.get<bool>()};
    if (j.is_number()) return ConfigValue{j.get<double>()};
    if (j.is_string()) return ConfigValue{j.get<std::string>()};
    if (j.is_null()) return ConfigValue{};
    return ConfigValue{j.dump()};  // a JSON document given as an object
}

// Runs when the fetch ends, whether or not it succeeded, since the callback ignores the result it
// is given.
void FinishFetch() {
    auto& s = S();
    if (s.loaderEnd) {
        // Too late for this session: the values in force stay as they are, and the stored 1 makes
        // the next InitCloudServices activate before it starts its own fetch.
        engine::PlayerPrefs::SetInt(CloudServicesManager::ACTIVATE_REMOTE_CONFIG_KEY, 1);
        engine::Log::Info("REMOTE CONFIG - cached or default");
    } else {
        engine::CloudConfig::Instance().Activate();
        engine::Log::Info("==== 1");
        // Already activated, so the next start has nothing left over to activate.
        engine::PlayerPrefs::SetInt(CloudServicesManager::ACTIVATE_REMOTE_CONFIG_KEY, -1);
        engine::Log::Info("==== 2");
        engine::Log::Info("REMOTE CONFIG - fresh from server or cached");
        engine::Log::Info("==== 3");
        s.activations.push_back(CloudServicesManager::RCActivationType::immediate);
        engine::Log::Info("==== 4");
    }
    s.remoteConfigReady = true;
    // The defaults in the order they are installed, then the keys only the server has.
    std::string all;
    std::vector<std::string> keys;
    for (const auto& [k, v] : CloudServicesManager::DefaultsInOrder()) keys.push_back(k);
    // Held in a named variable because items() only refers to the JSON value; a temporary would be
    // gone before the loop body ran.
    const nlohmann::json activeValues = engine::CloudConfig::Instance().ActiveValues();
    for (const auto& [k, v] : activeValues.items())
        if (!CloudServicesManager::Defaults().count(k)) keys.push_back(k);
    // Goes through GetConfigValue, so the log shows what readers get, overrides included.
    for (const auto& k : keys) all += "\n" + k + ": " + CloudServicesManager::GetConfigValue(k).StringValue();
    engine::Log::Info("\u2588\u2588all RC keys/values: " + all);
}

void InitCloudServices() {
    auto& s = S();
    s.defaultsInstalled = true;  // the built-in defaults table is always behind GetConfigValue
    s.activations.clear();
    // True when the last fetch finished after the loading time. For example, a late fetch stores
    // 1; the next run activates here, stores -1 and lists afterNextRun, and if its own fetch is in
    // time, immediate is added after it.
    if (engine::PlayerPrefs::GetInt(CloudServicesManager::ACTIVATE_REMOTE_CONFIG_KEY, -1) > 0) {
        engine::CloudConfig::Instance().Activate();
        engine::PlayerPrefs::SetInt(CloudServicesManager::ACTIVATE_REMOTE_CONFIG_KEY, -1);
        s.activations.push_back(CloudServicesManager::RCActivationType::afterNextRun);
    }
    // The values left from before are activated ahead of this call, so they are in force while the
    // new fetch is under way.
    engine::CloudConfig::Instance().Fetch([](bool) { FinishFetch(); });
    // Says that the fetch was started; IsRemoteConfigReady tells when it has ended.
    s.isCloudInitialized = true;
}
}  // namespace

BackendError::BackendError(Code c, std::string customText) : code(c), desc_(std::move(customText)) {
    // With no custom text the marker is stored, and desc() then picks the message by code each
    // time it is asked.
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
    // Reached by a code without a case above, so a new code needs its own case to get its own
    // message.
    return "Not handled error message";
}

// Reports through the callback, which may be empty. If the cloud is initialised or its
// dependencies are present, the callback runs before this returns; otherwise it runs later from
// the main thread's queue. A true result means that the fetch was started, not that server values
// have arrived. After a failure isCloudInitialized stays false, so a later call tries again.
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
        // Captured by value, since this runs after Initialize has returned and its parameter is
        // gone.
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

// The first layer that has the key wins. BoostSpawnRate is 120 by default; a server value of 90
// replaces that, and an override of 60 replaces both. A key found nowhere gives an unset value,
// which reads as 0, false or an empty text.
ConfigValue CloudServicesManager::GetConfigValue(const std::string& key) {
    if (auto it = S().active.find(key); it != S().active.end()) return it->second;
    const nlohmann::json remote = engine::CloudConfig::Instance().ActiveValue(key);
    // Null stands for no server value, so the lookup goes on to the defaults.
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
    // False for every key until InitCloudServices has run, even for keys with a default;
    // GetConfigValue has no such condition.
    if (!S().defaultsInstalled) return false;
    return Defaults().count(key) || !engine::CloudConfig::Instance().ActiveValue(key).is_null();
}
std::vector<CloudServicesManager::RCActivationType> CloudServicesManager::GetRCActivationTypes() {
    // Returns a copy, so a caller's list does not change when a later fetch adds an entry.
    return S().activations;
}
bool CloudServicesManager::DeveloperModeEnabled() {
    return engine::PlayerPrefs::GetInt(CLOUD_RC_DEBUG_MODE_KEY, 0) > 0;
}
void CloudServicesManager::set_DeveloperModeEnabled(bool v) {
    engine::PlayerPrefs::SetInt(CLOUD_RC_DEBUG_MODE_KEY, v ? 1 : 0);
}

void CloudServicesManager::EndTimeForLoadRemoteConfig() {
    // Takes effect only if it is set before the fetch finishes, and no code here sets it back to
    // false.
    S().loaderEnd = true;
}
bool CloudServicesManager::loaderEnd() {
    return S().loaderEnd;
}
void CloudServicesManager::SetActiveValue(const std::string& key, ConfigValue value) {
    // Replaces an earlier override of the same key. It lives in memory only and is not written to
    // PlayerPrefs.
    S().active[key] = std::move(value);
}
void CloudServicesManager::ClearActiveValues() {
    // Lookups then fall back to the server values and the defaults.
    S().active.clear();
}
