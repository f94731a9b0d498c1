// A cold start: from the splash scene's first frame to the first drawn frame of the café, for a
// returning player whose saved town is the last city (one café load) or another town (two loads).
// The café's first frame is the one the loading screen starts to fade over: the café of the saved
// town in place, its atlases decoded. The splash animation's authored second and the loading
// screen's 0.2 s fade are left out: they are looks, not costs (the atlases load during the
// splash). Before the benchmarks run, the time from process start to the first drawn café frame is
// printed. Goal: under 400 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "cafe/GameProgress.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scenes.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SceneRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "shell/OpenGame.h"

namespace {

struct StartTimes {
    double splashReady = 0;  // ms from the engine's creation to the splash's first frame
    double cafeDrawn = 0;    // ms from the engine's creation to the café's first drawn frame
    int frames = 0;
};

double Ms(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// One cold start in a fresh engine with fresh texture caches; false when the café never came.
bool ColdStart(int savedTown, StartTimes& t) {
    using Hollowbean::GameProgress;
    const auto t0 = std::chrono::steady_clock::now();
    engine::PlayerPrefs::UseInMemory();
    GameProgress::SetWorldVisitedBefore();
    GameProgress::SetTutorialFinished(true);
    engine::PlayerPrefs::SetInt("LastCity", 0);
    engine::PlayerPrefs::SetInt("CurrentScene", savedTown + 1);
    bool drawn = false;
    {
        engine::Engine e(engine::EngineOptions{CAFE_CONTENT_DIR});
        engine::RenderResources resources;
        engine::HeadlessRenderBackend backend(resources, {{1440, 2560}, engine::CanvasFit::MatchHeight});
        engine::SceneRenderer renderer(e, resources, backend);
        if (!engine::SceneManager::LoadSceneNow("Splash")) return false;
        e.RunFrame(1.0 / 60);
        t.splashReady = Ms(t0);
        auto* splash = engine::GameObject::Find("Splash");
        if (!splash) return false;
        splash->GetComponent<LoadingAnimator>()->Evt_SplashDone();
        // Frames of the real time they took, as in the window.
        auto last = std::chrono::steady_clock::now();
        for (t.frames = 1; t.frames < 100000; ++t.frames) {
            const auto now = std::chrono::steady_clock::now();
            e.RunFrame(std::chrono::duration<double>(now - last).count());
            last = now;
            // The loading screen starts to fade once the café for the saved town is in place with
            // its atlases: that frame is the café's first. The fade's 0.2 s is a look, like the
            // splash's second.
            auto* canvas = engine::GameObject::Find("Loading Canvas");
            auto* loading = canvas ? canvas->GetComponent<FirstLoadingScreen>() : nullptr;
            const bool fading = !canvas || (loading && loading->loadCurrentCafe() && !loading->loading());
            if (engine::SceneManager::GetActiveScene().name == "Caffeteria" && fading &&
                GameProgress::CurrentCafe() == savedTown) {
                backend.RenderToImage();
                drawn = true;
                break;
            }
        }
        t.cafeDrawn = Ms(t0);
    }
    engine::ProcessState::Reset();
    return drawn;
}

void BM_ColdStartToFirstCafeFrame(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    StartTimes t;
    for (auto _ : state)
        if (!ColdStart(static_cast<int>(state.range(0)), t)) state.SkipWithError("the café did not come");
    state.counters["frames"] = t.frames;
    state.counters["splash_ms"] = t.splashReady;
    engine::Log::ResetSink();
}
BENCHMARK(BM_ColdStartToFirstCafeFrame)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(5);

// Milliseconds since this process started (from the kernel's start time of the process).
double SinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string s((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream rest(s.substr(s.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) rest >> field;  // field 22: start time in clock ticks after boot
    const double startSeconds = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::ifstream uptime("/proc/uptime");
    double up = 0;
    uptime >> up;
    return (up - startSeconds) * 1000;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    StartTimes t;
    const bool ok = ColdStart(0, t);
    const double total = SinceProcessStart();
    engine::Log::ResetSink();
    std::printf(
        "process start to the first drawn café frame: %.0f ms (%s; engine and splash %.0f ms, café %.0f ms, "
        "%d frames; the clock counts in 10 ms)\n",
        total, ok ? "goal 400 ms" : "THE CAFÉ DID NOT COME", t.splashReady, t.cafeDrawn - t.splashReady,
        t.frames);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return ok ? 0 : 1;
}
