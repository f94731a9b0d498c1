#pragma once
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

// One remote-configuration value as readers take it.
struct ConfigValue {
    std::variant<std::monostate, bool, double, std::string> value;
    double DoubleValue() const;
    // Truncated and held within the int range (a remote 1e300 must not become undefined).
    int IntValue() const;
    std::string StringValue() const;
    bool BooleanValue() const;
};

// What went wrong when the cloud services could not start.
struct BackendError {
    enum class Code : int { NONE = 0, CANT_FIX_CLOUD_DEPENDENCIES = 1 };
    static constexpr const char* NO_DESC = "undefined";
    Code code = Code::NONE;
    std::string desc_ = NO_DESC;

    BackendError() = default;
    BackendError(Code c, std::string customText);
    std::string desc() const;
    static BackendError GetNone() { return BackendError(); }
    static std::string GetUserErrorCode(Code c) { return "0x00" + std::to_string(static_cast<int>(c)); }
};

// Remote configuration with built-in defaults. A configuration fetched after the café scene was
// created never changes values during the run: it is marked and activated at the next start.
class CloudServicesManager {
  public:
    enum class RCActivationType { immediate = 0, afterNextRun = 1 };
    static constexpr const char* ACTIVATE_REMOTE_CONFIG_KEY = "ActivateRemoteConfig";
    static constexpr const char* CLOUD_RC_DEBUG_MODE_KEY = "CloudRemoteConfig_DM";

    // Starts the cloud services once per process; the callback gets (true, NONE) or
    // (false, CANT_FIX_CLOUD_DEPENDENCIES).
    static void Initialize(std::function<void(bool, BackendError)> onInitFinished);
    // The activated remote value, else the built-in default, else empty (0, "", false).
    static ConfigValue GetConfigValue(const std::string& key);
    static bool IsCloudInitialized();
    static bool IsRemoteConfigReady();
    static bool HasConfigValue(const std::string& key);
    static std::vector<RCActivationType> GetRCActivationTypes();
    static bool DeveloperModeEnabled();
    static void set_DeveloperModeEnabled(bool value);
    // Called when the café scene is created: a fetch completing from now on waits for the next run.
    static void EndTimeForLoadRemoteConfig();
    static bool loaderEnd();

    // The built-in defaults, in installation order, and the same for lookups by key.
    static const std::vector<std::pair<std::string, ConfigValue>>& DefaultsInOrder();
    static const std::map<std::string, ConfigValue>& Defaults();
    // Values in force over everything else (tests).
    static void SetActiveValue(const std::string& key, ConfigValue value);
    static void ClearActiveValues();

    static const char* const REMOTE_NOTIFICATIONS_DEFAULT;
};
