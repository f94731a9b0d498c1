/*
 * Moves configuration values through two stages, fetched and active, under one mutex. Fetch does
 * its reading on a worker, stores the result as fetched, writes the cache and then queues the
 * callback. ActiveValue and ActiveValues see nothing new until Activate copies the fetched values
 * over. Because SetFolder loads the cache into the fetched stage, Activate can succeed before a
 * fetch has run.
 */
#include "engine/platform/CloudConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/Executor.h"
#include "engine/platform/MainThreadDispatcher.h"

namespace engine {

namespace {
nlohmann::json ReadObject(const std::string& path) {
    std::string text, why;
    if (!ReadFileWithin(path, kRemoteJsonLimits.maxBytes, text, why)) {
        // A file that can't be opened is the offline case and stays silent; other refusals are
        // logged. Both give null, which callers read as "nothing".
        if (why != "cannot open the file")
            Log::Error("remote configuration: " + path + " is refused: " + why + "; ignored");
        return nullptr;
    }
    if (why = CheckJsonLimits(text, kRemoteJsonLimits); !why.empty()) {
        Log::Error("remote configuration: " + path + " is refused: " + why + "; ignored");
        return nullptr;
    }
    // With exceptions turned off, bad syntax comes back as a discarded value, tested next.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("remote configuration: " + path + " is not a JSON object; ignored");
        return nullptr;
    }
    return j;
}

void WriteAtomically(const std::string& path, const nlohmann::json& j) {
    // Writing beside the target and renaming means a failed write leaves the previous cache in
    // place. The inner block closes the stream before the rename.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump();
        if (!out) return;
    }
    std::rename(tmp.c_str(), path.c_str());
}
}  // namespace

CloudConfig& CloudConfig::Instance() {
    static CloudConfig c;
    return c;
}

void CloudConfig::SetFolder(std::string folder) {
    std::lock_guard lock(m_);
    folder_ = std::move(folder);
    // The SDK's cache: the last fetch of an earlier run, not yet active.
    if (!folder_.empty()) fetched_ = ReadObject(folder_ + "/remote_config_cache.json");
}

void CloudConfig::SetServerFile(std::string path) {
    std::lock_guard lock(m_);
    serverFile_ = std::move(path);
}

void CloudConfig::SetServerValues(nlohmann::json values) {
    std::lock_guard lock(m_);
    serverOverride_ = std::move(values);
}

void CloudConfig::Fetch(std::function<void(bool)> done) {
    std::string folder, serverFile;
    nlohmann::json server;
    {
        // The settings are copied under the lock, so later setter calls don't affect a fetch
        // already posted.
        std::lock_guard lock(m_);
        folder = folder_;
        serverFile = serverFile_;
        server = serverOverride_;
    }
    Executors::Post([this, folder, serverFile, server, done = std::move(done)] {
        nlohmann::json got = server;
        if (got.is_null() && !serverFile.empty()) got = ReadObject(serverFile);
        const bool success = !got.is_null();
        if (success) {
            // Storing and caching share one lock, so overlapping fetches can't leave the file and
            // the member with different results. The lock is released before the callback is
            // queued.
            std::lock_guard lock(m_);
            fetched_ = got;
            if (!folder.empty()) WriteAtomically(folder + "/remote_config_cache.json", got);
        }
        MainThreadDispatcher::Instance().Enqueue([done, success] {
            if (done) done(success);
        });
    });
}

bool CloudConfig::Activate() {
    std::lock_guard lock(m_);
    if (fetched_.is_null()) return false;
    active_ = fetched_;
    return true;
}

nlohmann::json CloudConfig::ActiveValue(const std::string& key) const {
    std::lock_guard lock(m_);
    auto it = active_.find(key);
    return it == active_.end() ? nlohmann::json() : *it;
}

nlohmann::json CloudConfig::ActiveValues() const {
    std::lock_guard lock(m_);
    return active_;
}

void CloudConfig::Reset() {
    std::lock_guard lock(m_);
    folder_.clear();
    serverFile_.clear();
    serverOverride_ = nullptr;
    fetched_ = nullptr;
    active_ = nlohmann::json::object();
    dependenciesAvailable_ = true;
}

}  // namespace engine
