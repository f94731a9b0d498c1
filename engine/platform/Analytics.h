#pragma once
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The desktop stands in for the cloud analytics, the engine's analytics service and the attribution
// SDK: every event is kept for tests and written as one JSON line to events.jsonl in the data
// folder, where a tester can read it. Sending never blocks the game and is never read back.
class AnalyticsRecorder {
  public:
    struct Event {
        std::string service;  // "cloud", "engine" or "attribution"
        std::string name;
        nlohmann::json parameters;  // null: sent without a parameter list
    };

    static void Record(const std::string& service, const std::string& name, nlohmann::json parameters);
    static std::vector<Event> Events();
    static void Clear();
    // Where lines go; empty: memory only.
    static void SetFile(std::string path);
};

}  // namespace engine
