// Cost of one café floor frame in the largest town with every seat taken and every waitress hired.
// Goal: under 20 us. The whole café's headless frame (the floor, the HUD, the upgrade panel and the
// renderer, as `--headless` runs it): under 30 us.
#include <benchmark/benchmark.h>

#include <optional>

#include "cafe/CoffeeBar.h"
#include "cafe/CoffeeCustomer.h"
#include "cafe/CoffeeGenerator.h"
#include "cafe/CoffeeShop.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "cafe/SpawnerScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SceneRenderer.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

// A café whose every seat is taken and whose six waitresses wait at the bar; `body` runs the frames.
template <class Body>
void WithFullCafe(benchmark::State& state, int seats, bool withRenderer, Body body) {
    using namespace Hollowbean;
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::PlayerPrefs::UseInMemory();
    GameProgress::SetWorldVisitedBefore();
    GameProgress::SetTutorialFinished(true);
    GameProgress::SetSeatsLvl(seats);
    GameProgress::SetWaitressLvl(99);   // the last level: six waitresses
    GameProgress::SetGeneratorLvl(99);  // the largest counter
    {
        engine::Engine e(engine::EngineOptions{CAFE_CONTENT_DIR});
        std::optional<engine::RenderResources> resources;
        std::optional<engine::HeadlessRenderBackend> backend;
        std::optional<engine::SceneRenderer> renderer;
        if (withRenderer) {
            resources.emplace(e.options().contentDir);
            engine::HeadlessRenderBackend::Options o;
            o.recordEveryFrame = false;  // as the headless app runs
            backend.emplace(*resources, o);
            renderer.emplace(e, *resources, *backend);
        }
        engine::SceneManager::LoadSceneNow("Caffeteria");
        e.RunFrame(1.0 / 60);
        GameManager* gm = GameManager::Instance();
        engine::Time::set_timeScale(1);
        for (int i = 0; i < seats; ++i) gm->SpawnNewCustomer();
        // Nobody is served, so the floor stays full: every seat taken, the waitresses at the bar.
        CoffeeGenerator* machine = gm->CoffeeGenerator();
        machine->currentCoffeeTimeToMake_ = 1e9f;
        machine->coffeesWaiting_ = 0;
        for (int i = 0; i < 400; ++i) e.RunFrame(1.0 / 60);
        int seated = 0;
        for (const auto& c : gm->CustomerQueue()) seated += c && c->IsWaitingForCoffee();
        if (seated != seats || gm->CurrentCoffeeShop()->CoffeeBar()->Waitresses().size() != 6) {
            state.SkipWithError("the floor is not full");
        } else if (withRenderer) {
            for (const char* shown : {"HUD", "Upgrades"}) {
                engine::GameObject* g = engine::GameObject::Find(shown);
                if (!g || !g->activeInHierarchy())
                    state.SkipWithError("the HUD or the upgrade panel is hidden");
            }
        }
        body(e);
    }
    engine::ProcessState::Reset();
    engine::Log::ResetSink();
}

void BM_FullFloorFrame(benchmark::State& state) {
    WithFullCafe(state, static_cast<int>(state.range(0)), false, [&](engine::Engine& e) {
        for (auto _ : state) e.RunFrame(1.0 / 60);
    });
}
BENCHMARK(BM_FullFloorFrame)->Arg(0)->Arg(24)->Unit(benchmark::kMicrosecond);

// The café as a headless run plays it: every table, six waitresses, the HUD and the upgrade panel.
void BM_FullCafeFrame(benchmark::State& state) {
    WithFullCafe(state, 24, true, [&](engine::Engine& e) {
        for (auto _ : state) e.RunFrame(1.0 / 60);
    });
}
BENCHMARK(BM_FullCafeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
