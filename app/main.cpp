// The game's entry point: flags, then a window or a headless run of the same engine.
#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/Identity.h"
#include "app/Options.h"
#include "cafe/AutoPlayer.h"
#include "cafe/CoffeeGenerator.h"
#include "cafe/GameManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/CloudConfig.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Random.h"
#include "engine/platform/Ticks.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/PopUpWidget.h"

namespace {

std::atomic<bool> g_signalled{false};
void OnSignal(int) {
    g_signalled = true;
}

constexpr double kHeadlessFrame = 1.0 / 60.0;

bool StartFirstScene(const AppOptions& o) {
    if (!o.scene.empty()) return engine::SceneManager::LoadSceneNow(o.scene);
    return engine::SceneManager::LoadSceneNow(0);
}

// Pause first, as a phone does when it is closed, then the quit hooks.
void QuitLikeAPhone(engine::Engine& e) {
    if (!e.paused()) e.SendPause(true);
    e.Shutdown();
}

// The last frame as a PNG at the reference canvas size; false (and a message) when it fails.
bool SaveShot(engine::RenderBackend& backend, const std::string& file, glm::ivec2 size = {1440, 2560}) {
    if (file.empty()) return true;
    if (!backend.SaveScreenshot(file, size)) {
        std::fprintf(stderr, "play: the screenshot could not be saved to %s\n", file.c_str());
        return false;
    }
    std::printf("screenshot: %s\n", file.c_str());
    return true;
}

int RunHeadless(engine::Engine& e, const AppOptions& o) {
    engine::RenderResources resources(e.options().contentDir);
    engine::HeadlessRenderBackend::Options bo;
    glm::ivec2 shotSize{1440, 2560};
    if (o.screenWidth > 0) {
        // Another screen shape: the canvas keeps its 2560 height and its width follows the shape.
        bo.screenSize = {o.screenWidth, o.screenHeight};
        bo.fit = engine::CanvasFit::MatchHeight;
        shotSize = {o.screenWidth * 2560 / o.screenHeight, 2560};
    }
    // Nobody looks at a headless frame but the screenshot's, so only that one is built.
    bo.recordEveryFrame = false;
    engine::HeadlessRenderBackend backend(resources, bo);
    engine::SceneRenderer renderer(e, resources, backend);
    // Simulated time: the device clock and the tick counter move with the frames, not the wall.
    auto clock = std::make_shared<engine::ManualClock>(engine::SystemClock().NowUtc());
    auto ticks = std::make_shared<engine::ManualTickCounter>(0);
    engine::Clocks::Set(clock);
    engine::Ticks::Set(ticks);
    e.AddPhaseHook(engine::FramePhase::TimeAdvance, [clock, ticks] {
        clock->AdvanceSeconds(kHeadlessFrame);
        ticks->Advance(16);
    });
    long long limit = -1;
    if (o.frames) limit = *o.frames;
    if (o.seconds) {
        const long long fromSeconds = static_cast<long long>(*o.seconds / kHeadlessFrame + 0.5);
        limit = limit < 0 ? fromSeconds : std::min(limit, fromSeconds);
    }
    if (limit < 0) limit = 600;  // ten simulated seconds unless told otherwise
    long long n = 0, welcomeFrames = 0;
    std::optional<Hollowbean::AutoPlayer> player;
    if (o.autoplay) player.emplace(stdout);
    const bool wantShot = !o.screenshot.empty();
    while (n < limit && !e.quitRequested() && !g_signalled) {
        if (wantShot && n + 1 == limit) backend.WantNextFrame();
        e.RunFrame(kHeadlessFrame);
        if (player) player->Step();
        ++n;
        // No one taps in a headless run: the welcome is answered after a moment, as a player would.
        welcomeFrames = PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::welcome) ? welcomeFrames + 1 : 0;
        if (welcomeFrames == 90)
            if (auto* welcome = PopUpManager::GetPopUpWidget(PopUpManager::PopUpType::welcome))
                welcome->Close();
    }
    // Stopped early (a quit or a signal): the screenshot shows the state the run ended in.
    if (wantShot && n < limit) backend.Present(renderer.BuildFrame());
    if (player) player->PrintSummary();
    const auto scene = engine::SceneManager::GetActiveScene();
    std::printf("headless run: %lld frames, %.2f s of game time, scene '%s', %zu objects\n", n, e.time().time,
                scene.name.c_str(), e.objectCount());
    if (const Hollowbean::GameManager* gm = Hollowbean::GameManager::Instance()) {
        const Hollowbean::CoffeeGenerator* machine = gm->CoffeeGenerator();
        std::printf("floor: %d customers served, %d cups brewed\n", gm->CustomersServed(),
                    machine ? machine->CupsBrewed() : 0);
        std::printf("wallet: %d money in town %d, %d gems\n", gm->GetMoney(),
                    Hollowbean::GameManager::CurrentWorld(), gm->GemsAmount());
    }
    const bool shot = SaveShot(backend, o.screenshot, shotSize);
    QuitLikeAPhone(e);
    return shot ? 0 : 1;
}

int RunWindow(engine::Engine& e, const AppOptions& o) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    int code = 0;
    {
        engine::RenderResources resources(e.options().contentDir);
        engine::SdlRenderBackend::Options wo;
        wo.title = kCafeWindowTitle;
        if (o.screenWidth > 0) {
            wo.fit = engine::CanvasFit::MatchHeight;
            const float share = 900.0f / o.screenHeight;  // the shape, at a size that fits a desktop
            wo.size = {static_cast<int>(o.screenWidth * share), 900};
        }
        auto backend = engine::SdlRenderBackend::Create(resources, wo);
        if (!backend) {
            std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
        engine::SceneRenderer renderer(e, resources, *backend);
        const Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        long long frames = 0;
        bool running = true;
        // The game's screen is the canvas with its origin at the bottom left.
        const engine::SdlInput::ToScreen toScreen = [&backend](glm::vec2 windowPoint) {
            const glm::vec2 c = backend->WindowToCanvas(windowPoint);
            return glm::vec2(c.x, backend->canvasSize().y - c.y);
        };
        while (running && !e.quitRequested() && !g_signalled) {
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
                if (ev.type == SDL_QUIT) running = false;
                if (engine::SdlInput::Feed(ev, toScreen, glm::vec2(backend->windowSize()))) continue;
                if (ev.type == SDL_WINDOWEVENT) {
                    const auto id = ev.window.event;
                    if ((id == SDL_WINDOWEVENT_MINIMIZED || id == SDL_WINDOWEVENT_HIDDEN) && !e.paused())
                        e.SendPause(true);
                    if ((id == SDL_WINDOWEVENT_RESTORED || id == SDL_WINDOWEVENT_SHOWN) && e.paused())
                        e.SendPause(false);
                }
            }
            if (!running) break;
            if (e.paused()) {  // in the background: no frames, as on a phone
                SDL_WaitEventTimeout(nullptr, 100);
                last = SDL_GetPerformanceCounter();
                continue;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            const double dt = static_cast<double>(now - last) / static_cast<double>(freq);
            last = now;
            e.RunFrame(dt);  // renders and presents at its render step
            ++frames;
            // Hold the target frame rate even where vsync is off.
            const int fps =
                engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
            const double wait = 1.0 / fps - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
            if (o.frames && frames >= *o.frames) break;
            if (o.seconds && e.time().unscaledTime >= *o.seconds) break;
        }
        if (!SaveShot(*backend, o.screenshot)) code = 1;
        QuitLikeAPhone(e);
    }
    engine::Audio::Shutdown();
    SDL_Quit();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseArgs(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "play: %s\n%s", parsed.error.c_str(), UsageText());
        return 2;
    }
    const AppOptions& o = parsed.options;
    engine::SetProgram(CafeProgram());
    if (o.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("cafe %s\n", engine::Application::version().c_str());
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (o.seed)
        engine::Random::SeedShared(*o.seed);
    else
        engine::Random::SeedShared(static_cast<uint64_t>(engine::Ticks::Milliseconds()) ^
                                   0x9e3779b97f4a7c15ull);

    engine::EngineOptions eo;
    if (!o.contentDir.empty()) eo.contentDir = o.contentDir;
    engine::Engine e(eo);
    engine::Application::set_isHeadless(o.headless);
    const std::string dataDir = o.dataDir.empty() ? engine::DefaultDataDir().string() : o.dataDir;
    if (dataDir.empty()) {
        std::fprintf(stderr, "play: no data folder (set HOME or XDG_DATA_HOME, or pass --data-dir)\n");
        return 2;
    }
    engine::Application::set_persistentDataPath(dataDir);
    if (auto opened = engine::PlayerPrefs::OpenFile(dataDir); !opened)
        std::fprintf(stderr, "play: saves will not be kept: %s\n", opened.error.c_str());
    engine::PlayerPrefs::AttachTo(e);
    engine::AnalyticsRecorder::SetFile(dataDir + "/events.jsonl");
    engine::CloudConfig::Instance().SetFolder(dataDir);
    // The file that plays the remote-configuration server: a setting, content/remote/ by default.
    const char* server = std::getenv(kCafeRemoteConfigVariable);
    engine::CloudConfig::Instance().SetServerFile(
        server && *server ? server : e.options().contentDir + "/remote/server.json");
    if (!o.scene.empty() && !engine::SceneManager::Exists(o.scene)) {
        std::fprintf(stderr, "play: no scene named '%s'\n", o.scene.c_str());
        return 2;
    }
    // Sound before any content loads (clips belong to the backend that read them); headless runs and
    // machines without a device play silently, with the same clip lengths.
    if (!o.headless) {
        std::string why;
        if (!engine::Audio::OpenDevice(&why))
            std::fprintf(stderr, "play: no sound device (%s); playing silently\n", why.c_str());
    }
    // In a window, links open the system's browser; a headless run only records them.
    if (!o.headless)
        engine::OpenUrl::SetBrowser([](const std::string& address, std::string& error) {
            if (SDL_OpenURL(address.c_str()) == 0) return true;
            error = SDL_GetError();
            return false;
        });
    if (!StartFirstScene(o)) {
        std::fprintf(stderr, "play: the first scene could not be loaded\n");
        return 1;
    }
    return o.headless ? RunHeadless(e, o) : RunWindow(e, o);
}
