#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "cafe/Currency.h"
#include "cafe/UpgradeAsset.h"
#include "engine/core/Descriptor.h"
#include "engine/core/Scenes.h"
#include "features/TownsUnlockBounds.h"

class TutorialScript;
class IdleEarnPopup;
class ChangeableAssetPlace;

namespace engine {
class Camera;
class TextLabel;
}  // namespace engine

namespace Hollowbean {

class WorldsManager;
class AudioManager;

// The hub of one café: start-up, the frame loop's own steps, pause and quit, scene switching.
class GameManager : public engine::Component {
    ENGINE_COMPONENT(GameManager)
public:
    using Currency = Hollowbean::Currency;

    // Statics that outlive a reload of the café scene.
    struct Statics {
        engine::Handle<GameManager> Instance;
        int CurrentWorld = 0;
        float fameExp = 0;
        float fameMultiplier = 1;
        std::vector<engine::Handle<ChangeableAssetPlace>> AssetsToChange;
        std::unique_ptr<TownsUnlockBounds> TownsLikesBounds;
        int ActiveTownsNumber = 7;
    };
    static Statics& S();
    static GameManager* Instance() { return S().Instance.get(); }
    static int& CurrentWorld() { return S().CurrentWorld; }
    static float& fameExp() { return S().fameExp; }
    static float& fameMultiplier() { return S().fameMultiplier; }
    static int ActiveTownsNumber() { return S().ActiveTownsNumber; }

    // Editor references.
    engine::Handle<engine::GameObject> AudioManagerTemplate_;
    engine::Handle<TutorialScript> Tutorial_;
    engine::Handle<IdleEarnPopup> IdleMoneyPopup_;
    engine::Handle<engine::Camera> MainCamera_;
    engine::Handle<engine::TextLabel> TownName_;
    bool isMap_ = false;

    Hollowbean::WorldsManager* WorldsManager() const;
    Hollowbean::AudioManager* AudioManager() const;
    void SetAudioManager(Hollowbean::AudioManager* manager);
    const TownsUnlockBounds& WorldsOrder() const { return WorldsOrder_; }

    bool IsMap() const { return isMap_; }
    bool MapPreloaded() const { return mapPreloaded_; }
    bool IsTutorialStarted() const { return isTutorialStarted_; }
    void set_IsTutorialStarted(bool value);
    bool IsTutorialFinished() const;
    bool IsPrestigeTutorialFinished() const;
    bool IsBoostTutorialRunning() const;
    bool SetCustomersOnSeet() const { return setCustomersOnSeet_; }

    // Game speed: floor timers divide frame time by this (1 = normal).
    float TimeModifier() const { return timeModifier_; }

    static void WaitForGameManager(engine::Component* objToCallFrom, std::function<void()> OnGameManagerLoaded);
    static void LoadScene(SceneType type);
    static std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(SceneType type);

    void Evt_WelcomePopupClosed();
    void ResetProgress();
    void BackButtonClose();

    // The map (shown in place of the café).
    void OpenMap();
    void CloseMap();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

    // What the first frame chose, for tests and the log.
    enum class StartPath { None, FirstVisit, Return, Reset };
    StartPath startPath() const { return startPath_; }

private:
    void CheckOldVersion();
    void LoadGame();
    void LoadWorldBasedUIVisuals();
    void TutorialAfterWelcomePopUp();
    void SetIdleEarningDateTime();
    void CheckForIdle();
    engine::Routine SetCustomersOnSits(float seconds);
    engine::Routine ShowAgreementsBeforeWelcome();
    engine::Routine WaitForTutorialThenWelcome();
    static engine::Routine WaitForGM(std::function<void()> callback);

    engine::Handle<Hollowbean::WorldsManager> worldsManager_;
    engine::Handle<Hollowbean::AudioManager> audioManager_;
    TownsUnlockBounds WorldsOrder_;
    bool isTutorialStarted_ = false;
    bool setCustomersOnSeet_ = false;
    bool mapPreloaded_ = false;
    bool slowDown_ = false;
    float timeModifier_ = 1;
    int seatsUpgradesLength_ = 0;
    int tapBoostsUpgradesLength_ = 0;
    StartPath startPath_ = StartPath::None;

    friend class GameManagerTestAccess;
};

}  // namespace Hollowbean
