#pragma once
#include <map>
#include <string>
#include <variant>

// One remote-configuration value as readers take it.
struct ConfigValue {
    std::variant<std::monostate, bool, double, std::string> value;
    double DoubleValue() const;
    std::string StringValue() const;
    bool BooleanValue() const;
};

// Remote configuration with built-in defaults. Until a fetched configuration is activated, every
// key reads its built-in default (keys without one read 0, "" and false).
class CloudServicesManager {
public:
    static ConfigValue GetConfigValue(const std::string& key);
    // Called when the café scene is created: a fetch completing from now on waits for the next run.
    static void EndTimeForLoadRemoteConfig();
    static bool loaderEnd();

    // The built-in defaults, in installation order.
    static const std::map<std::string, ConfigValue>& Defaults();
    // Values activated in this run (tests and the simulated service set these).
    static void SetActiveValue(const std::string& key, ConfigValue value);
    static void ClearActiveValues();

    static const char* const REMOTE_NOTIFICATIONS_DEFAULT;
};
