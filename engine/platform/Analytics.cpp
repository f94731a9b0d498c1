/*
 * Collects analytics events in one process-wide list and, while a file path is set, also appends
 * each event to that file as a line of JSON. A single mutex guards both the list and the path and
 * stays held during the write, so file lines and list entries keep the same order.
 */
#include "engine/platform/Analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/DeviceClock.h"

namespace engine {

namespace {
struct State {
    std::mutex m;
    std::vector<AnalyticsRecorder::Event> events;
    std::string file;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void AnalyticsRecorder::Record(const std::string& service, const std::string& name,
                               nlohmann::json parameters) {
    State& s = S();
    std::lock_guard lock(s.m);
    if (!s.file.empty()) {
        nlohmann::json line = {
            {"time", DateTimeUtcNow().Format("yyyy-MM-ddTHH:mm:ssZ")}, {"service", service}, {"event", name}};
        // The line takes a copy, because the same value is moved into the list afterwards.
        if (!parameters.is_null()) line["parameters"] = parameters;
        std::ofstream(s.file, std::ios::app) << line.dump() << '\n';
    }
    s.events.push_back({service, name, std::move(parameters)});
}

std::vector<AnalyticsRecorder::Event> AnalyticsRecorder::Events() {
    std::lock_guard lock(S().m);
    return S().events;
}

void AnalyticsRecorder::Clear() {
    std::lock_guard lock(S().m);
    S().events.clear();
}

void AnalyticsRecorder::SetFile(std::string path) {
    std::lock_guard lock(S().m);
    S().file = std::move(path);
}

}  // namespace engine
