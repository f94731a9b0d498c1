#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The desktop's stand-in for the cloud SDK's remote configuration. The "server" is a JSON object
// of key → value in a file (a setting: content/remote/server.json unless the app is told another);
// a fetch reads it on a worker thread and keeps what it got in a cache file in the data folder, as
// the SDK keeps its last fetch across runs; Activate makes the fetched values the ones in force. A
// missing server file is an offline fetch (nothing new); an unreadable one is logged and changes
// nothing.
class CloudConfig {
  public:
    static CloudConfig& Instance();

    // Where the cache lives (the data folder); empty: no cache.
    void SetFolder(std::string folder);
    // The file that plays the server; empty: none (offline).
    void SetServerFile(std::string path);
    // For tests: what the next fetch will get, instead of the server file.
    void SetServerValues(nlohmann::json values);
    // Whether the SDK's dependencies are available (a test can make them fail).
    void SetDependenciesAvailable(bool available) { dependenciesAvailable_ = available; }
    bool DependenciesAvailable() const { return dependenciesAvailable_; }

    // Runs `done(success)` on the main thread (through the dispatcher) once the fetch ends.
    void Fetch(std::function<void(bool)> done);
    // The last fetched configuration becomes active; false when nothing was fetched.
    bool Activate();
    // The active value of a key, or null.
    nlohmann::json ActiveValue(const std::string& key) const;
    nlohmann::json ActiveValues() const;
    void Reset();

  private:
    mutable std::mutex m_;
    std::string folder_;
    std::string serverFile_;
    nlohmann::json serverOverride_;
    nlohmann::json fetched_;  // null: nothing fetched
    nlohmann::json active_ = nlohmann::json::object();
    bool dependenciesAvailable_ = true;
};

}  // namespace engine
