// Costs of the foundation's hot paths. Goals: a dispatch to 100 listeners under 2 us; taking a
// copy from a pool, activating it and handing it back under 2 us.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Evt.h"
#include "foundation/PoolController.h"

namespace {

void BM_DispatchTo100Listeners(benchmark::State& state) {
    long sum = 0;
    for (int i = 0; i < 100; ++i)
        Evt<int>::Register("coins", {{{}, "listener" + std::to_string(i)}, [&sum](int n) { sum += n; }});
    for (auto _ : state) Evt<int>::Dispatch("coins", 1);
    benchmark::DoNotOptimize(sum);
    engine::ProcessState::Reset();
}
BENCHMARK(BM_DispatchTo100Listeners)->Unit(benchmark::kMicrosecond);

void BM_PoolTakeAndReturn(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::PlayerPrefs::UseInMemory();  // a first visit each run, so the café is not reloaded
    {
        engine::Engine e(engine::EngineOptions{CAFE_CONTENT_DIR});
        engine::SceneManager::LoadSceneNow("Caffeteria");
        e.RunFrame(1.0 / 60);  // the game manager builds the pools on its first frame
        auto* pools = engine::FindObjectOfType<Korvel::Pooling::PoolController>();
        const int customers = 4;
        for (auto _ : state) {
            engine::Component* c = pools->GetObject(customers);
            c->gameObject()->SetActive(true);
            c->gameObject()->SetActive(false);
        }
    }
    engine::ProcessState::Reset();
    engine::Log::ResetSink();
}
BENCHMARK(BM_PoolTakeAndReturn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
