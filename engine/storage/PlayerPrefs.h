#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/PreferenceStore.h"

namespace engine {

class Engine;

// The game's key/value preferences, as a phone's preference store offers them: the static facade
// over the one PreferenceStore in use. Until a store is opened, an in-memory one serves (tests).
class PlayerPrefs {
  public:
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Asks the end-of-frame commit to reach the disk (a full sync).
    static void Save() { Store().Save(); }

    // Opens the file prefs.sqlite in `dataDir` (created if missing) as the store in use.
    static OpenResult OpenFile(const std::string& dataDir);
    // Why the file opened last keeps nothing that play changes (a folder that cannot be written, a
    // file that cannot be opened): its open error, else empty (in-memory stores of tests included).
    static const std::string& NotKeptReason();
    // A fresh in-memory store (tests).
    static void UseInMemory();
    static PreferenceStore& Store();

    // Commits the frame's changes at the engine's commit step: a full sync when pausing or quitting.
    static void AttachTo(Engine& engine);
};

}  // namespace engine
