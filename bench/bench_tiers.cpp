// Resident memory of the café after a minute of play, per device tier: each run is a fresh process
// (a fork) that plays 60 simulated seconds headless with the atlases of its tier, then reports its
// resident set. Printed as counters: rss_MB (the whole process) and atlas_MB (the atlases' pixels).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/support/ForkRun.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/storage/PlayerPrefs.h"
#include "shell/SpriteAtlasVersionHandler.h"

namespace {

struct Report {
    long rssKb = 0;
    long atlasBytes = 0;
    int boundAtlases = 0;
};

// The child's whole run.
Report PlayAMinute(int memoryMb) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::PlayerPrefs::UseInMemory();
    engine::SystemInfo::set_systemMemorySize(memoryMb);
    engine::Engine e(engine::EngineOptions{CAFE_CONTENT_DIR});
    engine::RenderResources resources(e.options().contentDir);
    engine::HeadlessRenderBackend backend(resources);
    engine::SceneRenderer renderer(e, resources, backend);
    // The splash scene's loader, kept across loads as it is there.
    auto* handler = engine::GameObject::Create("Atlases")->AddComponent<SpriteAtlasVersionHandler>();
    handler->QualityManager_ =
        engine::AssetRef<::QualityManager>(e.content().AssetAs<::QualityManager>("shell/quality_manager"));
    engine::SceneManager::LoadSceneNow("Caffeteria");
    for (int i = 0; i < 60 * 60; ++i) e.RunFrame(1.0 / 60);
    Report r;
    r.rssKb = bench_support::StatusKilobytes("VmRSS:");
    for (const char* tag : {"floor", "ui", "pools", "town_rome"})
        if (auto atlas = engine::SpriteAtlasManager::Bound(tag)) {
            r.atlasBytes += static_cast<long>(atlas->pixelBytes());
            ++r.boundAtlases;
        }
    return r;
}

void BM_CafeMemoryAfterAMinute(benchmark::State& state) {
    const int memoryMb = static_cast<int>(state.range(0));
    Report r;
    for (auto _ : state)
        if (!bench_support::InAFork([memoryMb] { return PlayAMinute(memoryMb); }, r)) {
            state.SkipWithError("the café run did not report");
            return;
        }
    state.counters["rss_MB"] = r.rssKb / 1024.0;
    state.counters["atlas_MB"] = r.atlasBytes / (1024.0 * 1024.0);
    state.counters["atlases"] = r.boundAtlases;
    std::printf("device of %d MB: resident %.1f MB after a minute, atlases %.1f MB (%d bound)\n", memoryMb,
                r.rssKb / 1024.0, r.atlasBytes / (1024.0 * 1024.0), r.boundAtlases);
}
// The three tiers of content/assets/shell/quality_manager.json: full, half and quarter atlases.
BENCHMARK(BM_CafeMemoryAfterAMinute)
    ->Arg(4096)
    ->Arg(2048)
    ->Arg(1024)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
