/*
 * Holds the single store behind the static facade. Store makes an in-memory one on first use;
 * OpenFile and UseInMemory put another in its place. The replaced store closes itself as it is
 * destroyed, which first commits what it has pending.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/storage/DataDir.h"

namespace engine {

namespace {
std::unique_ptr<PreferenceStore>& Current() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
std::string& NotKept() {
    static std::string reason;
    return reason;
}
}  // namespace

PreferenceStore& PlayerPrefs::Store() {
    auto& s = Current();
    if (!s) {
        s = std::make_unique<PreferenceStore>();
        s->OpenInMemory();
    }
    return *s;
}

const std::string& PlayerPrefs::NotKeptReason() {
    return NotKept();
}

void PlayerPrefs::UseInMemory() {
    NotKept().clear();
    Current().reset();
    Store();
}

OpenResult PlayerPrefs::OpenFile(const std::string& dataDir) {
    OpenResult r;
    if (auto made = EnsureDataDir(dataDir); !made) {
        // A folder that cannot be made leaves the store in use untouched; only the reason is
        // recorded.
        r.error = made.error;
        NotKept() = r.error;
        return r;
    }
    auto store = std::make_unique<PreferenceStore>();
    r = store->Open(std::filesystem::path(dataDir) / std::string(kPrefsFileName));
    Current() = std::move(store);  // on failure it keeps values in memory only
    NotKept() = r.error;
    return r;
}

void PlayerPrefs::AttachTo(Engine& engine) {
    Engine* e = &engine;
    engine.AddPhaseHook(FramePhase::Commit, [e] {
        // Looked up at each commit step, so a store opened after AttachTo is the one committed.
        auto& s = Store();
        if (s.HasPendingChanges() || e->paused() || e->shutDown()) s.Commit(e->paused() || e->shutDown());
    });
}

}  // namespace engine
