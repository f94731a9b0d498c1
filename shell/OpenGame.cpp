#include "shell/OpenGame.h"

#include <algorithm>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/render/RenderWork.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "features/towns/World.h"
#include "shell/SpriteAtlasVersionHandler.h"

using Hollowbean::GameManager;
using Hollowbean::GameProgress;
using Hollowbean::SceneType;

ENGINE_DESCRIBE(OpenGame, engine::Component, ENGINE_FIELD(ElementsToHide_), ENGINE_FIELD(PreloadedAtlases_),
                ENGINE_FIELD(TownAtlases_))
ENGINE_DESCRIBE(LoadingAnimator, engine::Component, ENGINE_FIELD(FirstLoadingScreen_),
                ENGINE_METHOD(Evt_SplashDone))
ENGINE_DESCRIBE(FirstLoadingScreen, engine::Component, ENGINE_FIELD(CanvasGroup_),
                ENGINE_FIELD(LoadingProgressBar_), ENGINE_FIELD(Towns_), ENGINE_FIELD(Backdrop_),
                ENGINE_METHOD(StartLoading))
ENGINE_DESCRIBE(DontDestroy, engine::Component)
ENGINE_DESCRIBE(GameSceneLoader, engine::Component)
ENGINE_DESCRIBE(TestCompression, engine::Component)

namespace {
struct OpenGameStatics {
    std::vector<engine::Handle<engine::GameObject>> elements;
};
}  // namespace

std::vector<engine::Handle<engine::GameObject>>& OpenGame::Elements() {
    return engine::ProcessState::Get<OpenGameStatics>().elements;
}

void OpenGame::Start() {
    Elements() = ElementsToHide_;
    // Occlusion culling has no counterpart here.
    engine::Application::set_targetFrameRate(60);
    GameProgress::StartCountingTimeInGame();

    // The towns the start-up may load: the last city and the saved town.
    // A tag asked for twice is loaded once: the handler keeps what it has started.
    if (!SpriteAtlasVersionHandler::Instance()) return;
    std::vector<std::string> tags = PreloadedAtlases_;
    for (const int town : {GameProgress::GetLastCity(), GameProgress::CurrentFinishedOnScene() - 1})
        if (town >= 0 && town < static_cast<int>(TownAtlases_.size())) tags.push_back(TownAtlases_[town]);
    for (const std::string& tag : tags)
        if (!tag.empty()) SpriteAtlasVersionHandler::PreloadAtlasStatic(tag, nullptr);
}

void OpenGame::HideElements() {
    for (auto& e : Elements())
        if (e) e->SetActive(false);
}

void LoadingAnimator::Evt_SplashDone() {
    if (!FirstLoadingScreen_) {
        engine::Log::Error("LoadingAnimator: no loading screen to start");
        return;
    }
    FirstLoadingScreen_->StartLoading();
}

void FirstLoadingScreen::StartLoading() {
    if (Backdrop_) Backdrop_->SetActive(true);
    load_ = GameManager::LoadSceneAsync(SceneType::Caffeteria);
    GameProgress::set_CurrentCafe(GameProgress::GetLastCity());
}

void FirstLoadingScreen::Update() {
    if (!load_) return;
    if (LoadingProgressBar_) LoadingProgressBar_->set_fillAmount(load_->progress);
    if (load_->isDone && !loadCurrentCafe_) {
        // The saved number is the town index + 1: check the town against the towns, not against the
        // build list, or every town but the first would be lost on each start.
        const int n = GameProgress::CurrentFinishedOnScene();
        // The play order: a remote order may list fewer towns than the catalogue holds.
        const int towns =
            Towns_ ? static_cast<int>(std::min(Towns_->WorldsInfo().size(), Towns_->Worlds().size())) : 1;
        // The café in place already belongs to the last city. Loading it again for the same town would
        // run its start twice: idle money credited twice, and a first visit taken for an abandoned
        // onboarding and reset. So it is loaded again only for another town.
        const int live = GameProgress::CurrentCafe();
        if (n >= 1 && n - 1 < towns) {
            GameProgress::set_CurrentCafe(n - 1);
            if (n - 1 != live) load_ = GameManager::LoadSceneAsync(SceneType::Caffeteria);
        } else {
            engine::Log::Error("Wrong scene was saved as currentFinished, Failsafe activated!");
            if (live != 0) GameManager::LoadScene(SceneType::Caffeteria);
            GameProgress::set_CurrentCafe(0);
        }
        loadCurrentCafe_ = true;
    } else if (load_->isDone && loadCurrentCafe_ && !engine::SpriteAtlasManager::AnyLoading() && ArtReady()) {
        load_ = nullptr;
        StartCoroutine(FadeOutRoutine(CanvasGroup_, 0.2f, 0, false));
        // Gone when the unscaled fade ends, whatever the time scale.
        StartCoroutine(DestroyAfter(0.2f));
    }
}

bool FirstLoadingScreen::ArtReady() {
    const float now = engine::Time::unscaledTime();
    if (artWaitSince_ < 0) artWaitSince_ = now;
    if (now - artWaitSince_ > kArtWaitLimit) return true;  // never held for good by one slow piece
    const GameManager* gm = GameManager::Instance();
    return (!gm || gm->MapPreloaded()) && !engine::RenderWork::Pending();
}

engine::Routine FirstLoadingScreen::DestroyAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    engine::Destroy(gameObject());
}

engine::Routine FirstLoadingScreen::FadeOutRoutine(engine::Handle<engine::ui::CanvasGroup> target,
                                                   float fadeOutTime, float delay, bool useTimeScale) {
    if (delay > 0) {
        if (useTimeScale)
            co_await engine::WaitForSeconds(delay);
        else
            co_await engine::WaitForSecondsRealtime(delay);
    }
    if (!target) co_return;
    target->alpha = 1;
    target->interactable = true;
    target->blocksRaycasts = true;
    float t = 0;
    while (t < fadeOutTime) {
        co_await engine::NextFrame();
        t += useTimeScale ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
        if (!target) co_return;
        target->alpha = 1 - t / fadeOutTime;
    }
    if (target) {
        target->alpha = 0;
        target->gameObject()->SetActive(false);
    }
}

void DontDestroy::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}
