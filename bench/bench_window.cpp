// The café in a window with SDL's software renderer, each run a fresh process (a fork) playing a
// minute of real time from the splash, as the desktop build does. Printed: the longest frame of the
// café's first ten seconds and how many frames of it took over 50 ms (goal: none), the same for its
// frames after the loading screen has gone (the frames under it draw only the screen), and the peak
// resident memory of the minute, beside a bare SDL program holding the same atlases as textures
// and drawing them for a minute (goal: within 2 times). Run under a screen as tall as the canvas:
//   xvfb-run -a -s "-screen 0 1440x2560x24" build/release/bench_window
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/ForkRun.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

constexpr double kMinute = 60;
const char* const kCafeAtlases[] = {"shell", "floor", "ui", "pools", "town_rome"};  // the full tier

struct Report {
    long peakKb = 0;
    double longestStartFrameMs = 0;
    double longestStartFrameSteps[static_cast<int>(engine::FramePhase::Count)] = {};  // ms of each step
    int slowStartFrames = 0;                                                          // over 50 ms
    double longestStartFrameAt = 0;  // seconds into the café
    double longestShownFrameMs = 0;  // after the loading screen
    int slowShownFrames = 0;
    double medianShownFrameMs = 0;  // of the minute after the loading screen: what the machine draws at
    int frames = 0;
    bool ok = false;
};

// Holds 60 frames a second as the window build does.
template <class Frame>
void PlayAMinute(Frame frame) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (std::chrono::duration<double>(Clock::now() - start).count() < kMinute) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
        }
        const auto now = Clock::now();
        frame(std::chrono::duration<double>(now - last).count());
        last = now;
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        if (1.0 / 60 - spent > 0.001) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
    }
}

Report CafeChild() {
    Report r;
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return r;
    engine::PlayerPrefs::UseInMemory();
    engine::Engine e(engine::EngineOptions{CAFE_CONTENT_DIR});
    engine::RenderResources resources(e.options().contentDir);
    engine::SdlRenderBackend::Options o;
    o.title = "bench";
    o.size = {1440, 2560};
    auto backend = engine::SdlRenderBackend::Create(resources, o);
    if (!backend) return r;
    engine::SceneRenderer renderer(e, resources, *backend);
    if (!engine::SceneManager::LoadSceneNow(0)) return r;
    // Each step's end, for the longest frame's breakdown.
    constexpr int kSteps = static_cast<int>(engine::FramePhase::Count);
    std::chrono::steady_clock::time_point stepEnd[kSteps];
    for (int p = 0; p < kSteps; ++p)
        e.AddPhaseHook(static_cast<engine::FramePhase>(p),
                       [&stepEnd, p] { stepEnd[p] = std::chrono::steady_clock::now(); });
    double cafeSince = -1, played = 0;
    std::vector<double> shown;
    PlayAMinute([&](double dt) {
        const auto t0 = std::chrono::steady_clock::now();
        for (auto& t : stepEnd) t = t0;
        e.RunFrame(dt);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        played += dt;
        ++r.frames;
        if (cafeSince < 0 && engine::SceneManager::GetActiveScene().name == "Caffeteria") cafeSince = played;
        const bool screenGone = cafeSince >= 0 && !engine::GameObject::Find("Loading Canvas");
        if (screenGone) shown.push_back(ms);
        if (cafeSince >= 0 && played - cafeSince < 10) {
            if (ms > r.longestStartFrameMs) {
                auto before = t0;
                for (int p = 0; p < kSteps; ++p) {
                    if (stepEnd[p] < before) stepEnd[p] = before;  // a step with no hook call this frame
                    r.longestStartFrameSteps[p] =
                        std::chrono::duration<double, std::milli>(stepEnd[p] - before).count();
                    before = stepEnd[p];
                }
            }
            if (ms > r.longestStartFrameMs) r.longestStartFrameAt = played - cafeSince;
            r.longestStartFrameMs = std::max(r.longestStartFrameMs, ms);
            r.slowStartFrames += ms > 50;
            if (screenGone) {
                r.longestShownFrameMs = std::max(r.longestShownFrameMs, ms);
                r.slowShownFrames += ms > 50;
            }
        }
    });
    r.ok = cafeSince >= 0;
    if (!shown.empty()) {
        std::nth_element(shown.begin(), shown.begin() + shown.size() / 2, shown.end());
        r.medianShownFrameMs = shown[shown.size() / 2];
    }
    r.peakKb = bench_support::StatusKilobytes("VmHWM:");
    return r;
}

Report BareChild() {
    Report r;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return r;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1440, 2560, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return r;
    std::vector<SDL_Texture*> textures;
    for (const char* tag : kCafeAtlases) {
        const std::string path = std::string(CAFE_CONTENT_DIR) + "/bundles/atlases/" + tag + "_full.qoi";
        SDL_Surface* s = IMG_Load(path.c_str());
        if (!s) continue;
        textures.push_back(SDL_CreateTextureFromSurface(renderer, s));
        SDL_FreeSurface(s);
    }
    PlayAMinute([&](double) {
        SDL_RenderClear(renderer);
        for (SDL_Texture* t : textures) SDL_RenderCopy(renderer, t, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        ++r.frames;
    });
    r.ok = textures.size() == std::size(kCafeAtlases);
    r.peakKb = bench_support::StatusKilobytes("VmHWM:");
    return r;
}

// The report, when the child wrote one and its run went through.
bool RanInAFork(Report (*child)(), Report& r) {
    return bench_support::InAFork(child, r) && r.ok;
}

void BM_CafeMinuteInAWindow(benchmark::State& state) {
    Report r;
    for (auto _ : state)
        if (!RanInAFork(&CafeChild, r)) {
            state.SkipWithError("the café did not run in a window (run under xvfb-run)");
            return;
        }
    state.counters["peak_MB"] = r.peakKb / 1024.0;
    state.counters["longest_start_frame_ms"] = r.longestStartFrameMs;
    state.counters["start_frames_over_50ms"] = r.slowStartFrames;
    state.counters["longest_shown_frame_ms"] = r.longestShownFrameMs;
    state.counters["shown_frames_over_50ms"] = r.slowShownFrames;
    state.counters["median_frame_ms"] = r.medianShownFrameMs;
    std::printf(
        "café in a window: peak resident %.1f MB; café start: longest frame %.1f ms (%.2f s in), %d over 50 "
        "ms; "
        "after the loading screen: longest %.1f ms, %d over 50 ms; median frame of the minute %.1f ms\n",
        r.peakKb / 1024.0, r.longestStartFrameMs, r.longestStartFrameAt, r.slowStartFrames,
        r.longestShownFrameMs, r.slowShownFrames, r.medianShownFrameMs);
    std::printf("  the longest frame by step:");
    for (int p = 0; p < static_cast<int>(engine::FramePhase::Count); ++p)
        if (r.longestStartFrameSteps[p] >= 1)
            std::printf(" %s %.0f ms", engine::PhaseName(static_cast<engine::FramePhase>(p)),
                        r.longestStartFrameSteps[p]);
    std::printf("\n");
}
BENCHMARK(BM_CafeMinuteInAWindow)->Iterations(1)->Unit(benchmark::kSecond);

void BM_BareSdlMinuteHoldingTheAtlases(benchmark::State& state) {
    Report r;
    for (auto _ : state)
        if (!RanInAFork(&BareChild, r)) {
            state.SkipWithError("no window or no atlases (run under xvfb-run, after a build)");
            return;
        }
    state.counters["peak_MB"] = r.peakKb / 1024.0;
    std::printf("bare SDL holding the atlases: peak resident %.1f MB\n", r.peakKb / 1024.0);
}
BENCHMARK(BM_BareSdlMinuteHoldingTheAtlases)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
