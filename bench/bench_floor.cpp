// Cost of one café floor frame in the largest town with every seat taken and every waitress hired.
// Goal: under 20 us.
#include <benchmark/benchmark.h>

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
#include "engine/storage/PlayerPrefs.h"

namespace {

void BM_FullFloorFrame(benchmark::State& state) {
    using namespace Hollowbean;
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::PlayerPrefs::UseInMemory();
    GameProgress::SetWorldVisitedBefore();
    GameProgress::SetTutorialFinished(true);
    GameProgress::SetSeatsLvl(state.range(0));
    GameProgress::SetWaitressLvl(99);   // the last level: six waitresses
    GameProgress::SetGeneratorLvl(99);  // the largest counter
    {
        engine::Engine e(engine::EngineOptions{CAFE_CONTENT_DIR});
        engine::SceneManager::LoadSceneNow("Caffeteria");
        e.RunFrame(1.0 / 60);
        GameManager* gm = GameManager::Instance();
        engine::Time::set_timeScale(1);
        for (int i = 0; i < state.range(0); ++i) gm->SpawnNewCustomer();
        // Nobody is served, so the floor stays full: every seat taken, the waitresses at the bar.
        CoffeeGenerator* machine = gm->CoffeeGenerator();
        machine->currentCoffeeTimeToMake_ = 1e9f;
        machine->coffeesWaiting_ = 0;
        for (int i = 0; i < 400; ++i) e.RunFrame(1.0 / 60);
        int seated = 0;
        for (const auto& c : gm->CustomerQueue()) seated += c && c->IsWaitingForCoffee();
        if (seated != state.range(0) || gm->CurrentCoffeeShop()->CoffeeBar()->Waitresses().size() != 6)
            state.SkipWithError("the floor is not full");
        for (auto _ : state) e.RunFrame(1.0 / 60);
    }
    engine::ProcessState::Reset();
    engine::Log::ResetSink();
}
BENCHMARK(BM_FullFloorFrame)->Arg(0)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
