#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Descriptor.h"
#include "engine/core/Routine.h"
#include "engine/core/Scenes.h"

class AllWorlds;
namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

// Boot of the splash scene: remembers what the café hides once its manager exists, and starts
// loading the café's atlases while the splash plays, so the café's first frame finds them decoded.
class OpenGame : public engine::Component {
    ENGINE_COMPONENT(OpenGame)
  public:
    std::vector<engine::Handle<engine::GameObject>> ElementsToHide_;
    // Atlases every café draws from, and each town's own, by town index.
    std::vector<std::string> PreloadedAtlases_;
    std::vector<std::string> TownAtlases_;

    void Start() override;
    // Deactivates the remembered splash objects that still exist.
    static void HideElements();
    static std::vector<engine::Handle<engine::GameObject>>& Elements();
};

class FirstLoadingScreen;

// Sits on the splash animation; its end event starts the loading.
class LoadingAnimator : public engine::Component {
    ENGINE_COMPONENT(LoadingAnimator)
  public:
    engine::Handle<FirstLoadingScreen> FirstLoadingScreen_;
    void Evt_SplashDone();
};

// Loads the café twice: first for the last city, then for the saved town, and fades itself away once
// the café's atlases have come too (never showing a café whose sprites are still on their way).
class FirstLoadingScreen : public engine::Component {
    ENGINE_COMPONENT(FirstLoadingScreen)
  public:
    engine::Handle<engine::ui::CanvasGroup> CanvasGroup_;
    engine::Handle<engine::ui::Image> LoadingProgressBar_;
    // Shown from the start of the loading: the splash's look over the café until the fade.
    engine::Handle<engine::GameObject> Backdrop_;
    // The towns, so that a saved town number can be checked against them.
    engine::AssetRef<::AllWorlds> Towns_;

    void StartLoading();
    void Update() override;
    engine::Routine FadeOutRoutine(engine::Handle<engine::ui::CanvasGroup> target, float fadeOutTime,
                                   float delay, bool useTimeScale);
    bool loadCurrentCafe() const { return loadCurrentCafe_; }
    bool loading() const { return load_ != nullptr; }

    // Longest the screen waits for the café's art once the atlases are in (seconds of real time).
    static constexpr float kArtWaitLimit = 4;

  private:
    engine::Routine DestroyAfter(float seconds);
    // The map has been shown once behind the screen and no art is being made or uploaded, so the
    // frames after the fade have none left to make.
    bool ArtReady();
    std::shared_ptr<engine::AsyncOperation> load_;
    bool loadCurrentCafe_ = false;
    float artWaitSince_ = -1;
};

// Keeps its object across scene loads.
class DontDestroy : public engine::Component {
    ENGINE_COMPONENT(DontDestroy)
  public:
    void Awake() override;
};

// Carried by scenes; no behaviour.
class GameSceneLoader : public engine::Component {
    ENGINE_COMPONENT(GameSceneLoader)
};
class TestCompression : public engine::Component {
    ENGINE_COMPONENT(TestCompression)
};
