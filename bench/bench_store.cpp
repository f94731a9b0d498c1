// The preference store's end-of-frame commit. Goal: a frame that changed 500 keys commits in under
// 5 ms on a file in /tmp (normal sync). The synced commit of pause and quit is shown for reference.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.h"

namespace {
namespace fs = std::filesystem;

class TempFolder {
  public:
    TempFolder() {
        char pattern[] = "/tmp/cafe-bench-store-XXXXXX";
        if (mkdtemp(pattern)) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

void CommitFrameOf500ChangedKeys(benchmark::State& state) {
    constexpr int kKeys = 500;
    const bool fullSync = state.range(0) != 0;
    TempFolder folder;
    engine::PreferenceStore store;
    if (folder.path().empty() || !store.Open(folder.path() / "prefs.sqlite")) {
        state.SkipWithError("cannot open a store in /tmp");
        return;
    }

    // Keys shaped like the game's, a third of each type.
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i)
        keys.push_back("GlobalTutorial.Town" + std::to_string(i) + ".CurrentStep");
    std::int32_t frame = 0;
    const auto changeAll = [&] {
        ++frame;
        for (int i = 0; i < kKeys; ++i) {
            if (i % 3 == 0)
                store.SetInt(keys[i], frame);
            else if (i % 3 == 1)
                store.SetFloat(keys[i], static_cast<float>(frame) * 0.5f);
            else
                store.SetString(keys[i], "2024-06-11T10:00:00." + std::to_string(frame));
        }
    };
    changeAll();
    store.Commit(false);

    for (auto _ : state) {
        changeAll();
        const engine::StorageResult r = store.Commit(fullSync);
        if (!r) {
            state.SkipWithError(r.error.c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
    state.SetLabel(fullSync ? "full sync (pause, quit)" : "normal sync; goal under 5 ms");
}
BENCHMARK(CommitFrameOf500ChangedKeys)->Arg(0)->Arg(1)->ArgName("fullSync")->Unit(benchmark::kMillisecond);

// Most frames change nothing: the commit must then cost next to nothing.
void CommitFrameWithoutChanges(benchmark::State& state) {
    TempFolder folder;
    engine::PreferenceStore store;
    if (folder.path().empty() || !store.Open(folder.path() / "prefs.sqlite")) {
        state.SkipWithError("cannot open a store in /tmp");
        return;
    }
    store.SetInt("coins", 1);
    store.Commit(false);
    for (auto _ : state) {
        store.SetInt("coins", 1);  // same value: not a change
        benchmark::DoNotOptimize(store.Commit(false));
    }
}
BENCHMARK(CommitFrameWithoutChanges);

}  // namespace

BENCHMARK_MAIN();
