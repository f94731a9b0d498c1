// The game's entry point: flags, then a window or a headless run of the same engine.
#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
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
#include "engine/platform/AdvertSdk.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/CloudConfig.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Executor.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Random.h"
#include "engine/platform/Ticks.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/PopUpWidget.h"
#include "services/adverts/AdController.h"
#include "services/adverts/AdvertPopup.h"
#include "services/consent/Agreements.h"
#ifndef NDEBUG
#include "engine/debug/ImGuiDebugPanel.h"
#endif

namespace {

std::atomic<bool> g_signalled{false};
void OnSignal(int) {
    g_signalled = true;
}

constexpr double kHeadlessFrame = 1.0 / 60.0;
// How long a headless player reads each first-run panel before answering it (frames).
constexpr long long kPanelAnswerFrames = 90;

bool StartFirstScene(const AppOptions& o) {
    if (!o.scene.empty()) return engine::SceneManager::LoadSceneNow(o.scene);
    return engine::SceneManager::LoadSceneNow(0);
}

// Pause first, as a phone does when it is closed, then the quit hooks.
void QuitLikeAPhone(engine::Engine& e) {
    if (!e.paused()) e.SendPause(true);
    e.Shutdown();
}

// A scene the game needs that cannot be built would play as an empty café: stop instead, without
// the quit path, so that nothing of the broken scene is saved.
int StopOnBrokenScene(engine::Engine& e) {
    std::fprintf(stderr, "play: the scene '%s' could not be loaded (see the errors above); stopping\n",
                 e.brokenScene().c_str());
    return 1;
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

// The simulated advert SDK: a tester's settings from <data>/adverts.json, the mode from CAFE_ADVERTS
// (which wins); a bad setting is reported and its default kept. In a window the adverts are drawn.
void SetUpAdverts(const std::string& dataDir, bool window) {
    using Sdk = engine::SimulatedAdvertSdk;
    Sdk::Settings settings;
    const std::string file = dataDir + "/adverts.json";
    if (std::filesystem::exists(file)) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const auto j = nlohmann::json::parse(text.str(), nullptr, false);
        std::string why;
        if (j.is_discarded())
            why = "not JSON";
        else
            settings = Sdk::ParseSettings(j, &why);
        if (!why.empty()) std::fprintf(stderr, "play: %s: %s; the default kept\n", file.c_str(), why.c_str());
    }
    if (const char* mode = std::getenv("CAFE_ADVERTS"); mode && *mode) {
        if (const auto m = Sdk::ModeFromName(mode))
            settings.mode = *m;
        else
            std::fprintf(stderr,
                         "play: CAFE_ADVERTS must be fill, nofill, fail, slow or offline (got '%s')\n", mode);
    }
    Sdk::Instance().Configure(settings);
    Sdk::Instance().SetInteractive(window);
}

// --test-advert: one advert through the game's advert popup (the debug placements), as soon as
// adverts have started.
void RequestTestAdvert(engine::Engine& e, const std::string& kind) {
    if (kind.empty()) return;
    auto requested = std::make_shared<bool>(false);
    e.AddPhaseHook(engine::FramePhase::Update, [kind, requested] {
        AdController* ads = AdController::Instance();
        if (*requested || !ads || !AdvertPopup::Instance() ||
            ads->InitializationResult() != Korvel::Ads::Adverts::InitResult::success)
            return;
        if (kind == "rewarded") {
            *requested = true;
            std::printf("test advert: rewarded requested\n");
            AdvertPopup::Request(
                AdvertPopup::Type::rewarded, "TestRewarded",
                [] { std::printf("test advert: reward granted\n"); },
                [] { std::printf("test advert: closed\n"); }, [] { std::printf("test advert: failed\n"); });
        } else if (ads->IsInterstitialAvailable()) {
            *requested = true;
            std::printf("test advert: interstitial requested\n");
            AdvertPopup::Request(
                AdvertPopup::Type::interstitial, "TestInterstitial", {},
                [] { std::printf("test advert: interstitial closed\n"); },
                [] { std::printf("test advert: failed\n"); });
        }
    });
}

// Simulated time: the device clock and the tick counter move with the frames, not the wall.
struct SimulatedClocks {
    std::shared_ptr<engine::ManualClock> clock;
    std::shared_ptr<engine::ManualTickCounter> ticks;
};

int RunHeadless(engine::Engine& e, const AppOptions& o, const SimulatedClocks& simulated) {
    const auto clock = simulated.clock;
    const auto ticks = simulated.ticks;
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
    e.AddPhaseHook(engine::FramePhase::TimeAdvance, [clock, ticks] {
        clock->AdvanceSeconds(kHeadlessFrame);
        ticks->Advance(16);
        // Work handed to a worker thread is done before the frame's dispatcher pass: however slow
        // the machine, a result lands in the same frame, and waiting takes no simulated time.
        if (auto* pool = dynamic_cast<engine::ThreadPoolExecutor*>(engine::Executors::Current().get()))
            pool->WaitIdle();
    });
    long long limit = -1;
    if (o.frames) limit = *o.frames;
    if (o.seconds) {
        const long long fromSeconds = static_cast<long long>(*o.seconds / kHeadlessFrame + 0.5);
        limit = limit < 0 ? fromSeconds : std::min(limit, fromSeconds);
    }
    if (limit < 0) limit = 600;  // ten simulated seconds unless told otherwise
    long long n = 0, welcomeFrames = 0, panelFrames = 0;
    std::optional<Hollowbean::AutoPlayer> player;
    if (o.autoplay) player.emplace(stdout);
    const bool wantShot = !o.screenshot.empty();
    while (n < limit && !e.quitRequested() && !g_signalled) {
        if (wantShot && n + 1 == limit) backend.WantNextFrame();
        e.RunFrame(kHeadlessFrame);
        if (!e.brokenScene().empty()) return StopOnBrokenScene(e);
        if (player) player->Step();
        ++n;
        // No one taps in a headless run: the consent and age panels and the welcome are answered
        // after a moment each, as a player would (consent given, an adult).
        Agreements* agreements =
            CaffeeReferences::Instance() ? CaffeeReferences::Instance()->Agreements() : nullptr;
        const bool asking = agreements && (agreements->IsAskingConsent() || agreements->IsAskingAge());
        panelFrames = asking ? panelFrames + 1 : 0;
        if (panelFrames == kPanelAnswerFrames && agreements->AnswerShownPanel()) panelFrames = 0;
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
#ifndef NDEBUG
        // The debug options panel, drawn over the game while it is open.
        const auto panel = engine::ImGuiDebugPanel::Create(*backend);
        if (o.debugPanel) engine::DebugConsole::ShowPanel();
#endif
        // A push that falls due while the window is in the background shows on the desktop, as a
        // phone shows it while the game is away. Headless runs never call out.
        engine::LocalNotifications::SetDeliveredListener(
            [&e](const engine::LocalNotifications::Notification& n) {
                if (e.paused()) engine::DesktopNotifier::Show(kCafeWindowTitle, n.title, n.text);
            });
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
#ifndef NDEBUG
                if (panel && panel->Feed(ev)) continue;
#endif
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
                engine::LocalNotifications::DeliverDue();
                last = SDL_GetPerformanceCounter();
                continue;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            const double dt = static_cast<double>(now - last) / static_cast<double>(freq);
            last = now;
            e.RunFrame(dt);  // renders and presents at its render step
            ++frames;
            if (!e.brokenScene().empty()) {
                code = StopOnBrokenScene(e);
                break;
            }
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
        if (code == 0) {
            if (!SaveShot(*backend, o.screenshot)) code = 1;
            QuitLikeAPhone(e);
        }
        engine::LocalNotifications::SetDeliveredListener({});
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
    if (o.debugPanel && (o.headless || !engine::Application::isDebugBuild())) {
        std::fprintf(stderr, "play: --debug-panel needs a window and a debug build\n");
        return 2;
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
    if (!o.testAdvert.empty()) {
        engine::PlayerPrefs::SetInt("GDPR_CONSENT_GIVEN", 1);
        engine::PlayerPrefs::SetInt("IsUserAgeVerified", 1);
    }
    SetUpAdverts(dataDir, !o.headless);
    RequestTestAdvert(e, o.testAdvert);
    engine::AnalyticsRecorder::SetFile(dataDir + "/events.jsonl");
    engine::LocalNotifications::SetFolder(dataDir);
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
    // Every clock is in place before the first scene reads one.
    SimulatedClocks simulated;
    if (o.headless) {
        simulated.clock = std::make_shared<engine::ManualClock>(
            engine::SystemClock().NowUtc().Add(engine::TimeSpan::FromSeconds(o.clockOffset)));
        simulated.ticks = std::make_shared<engine::ManualTickCounter>(0);
        engine::Clocks::Set(simulated.clock);
        engine::Ticks::Set(simulated.ticks);
    } else if (o.clockOffset != 0) {
        engine::Clocks::Set(
            std::make_shared<engine::OffsetClock>(engine::TimeSpan::FromSeconds(o.clockOffset)));
    }
    // In a window, links open the system's browser; a headless run only records them.
    if (!o.headless)
        engine::OpenUrl::SetBrowser([](const std::string& address, std::string& error) {
            if (SDL_OpenURL(address.c_str()) == 0) return true;
            error = SDL_GetError();
            return false;
        });
    if (!StartFirstScene(o)) {
        std::fprintf(stderr, "play: the first scene could not be loaded (see the errors above)\n");
        return 1;
    }
    return o.headless ? RunHeadless(e, o, simulated) : RunWindow(e, o);
}
