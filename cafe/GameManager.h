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
class SpawnerScript;
class IdleEarnPopup;
class ChangeableAssetPlace;

namespace engine {
class Camera;
class TextLabel;
}  // namespace engine

namespace Hollowbean {

class WorldsManager;
class AudioManager;
class CoffeeBar;
class CoffeeCustomer;
class CoffeeGenerator;
class CoffeeShop;
class CoffeeTable;
class CoffeeWaitress;

// The hub of one café: start-up, the frame loop's own steps, pause and quit, scene switching.
class GameManager : public engine::Component {
    ENGINE_COMPONENT(GameManager)
public:
    static constexpr int COFFEE_DECOR_POOLING_ID = 3;
    static constexpr int CUSTOMER_POOLING_ID = 4;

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
    engine::Handle<SpawnerScript> CurrentSpawner_;
    engine::Handle<CoffeeShop> CurrentCoffeeShop_;
    engine::Handle<Hollowbean::CoffeeGenerator> CoffeeGenerator_;
    engine::Handle<CoffeeBar> CoffeeBar_;

    // The floor.
    CoffeeShop* CurrentCoffeeShop() const;
    CoffeeShop* GetCurrentCoffeeShop() const;
    Hollowbean::CoffeeGenerator* CoffeeGenerator() const;
    SpawnerScript* CurrentSpawner() const;
    void SpawnNewCustomer();
    void CustomerArrived(CoffeeCustomer* customer);
    void AddCustomerToQueue(CoffeeCustomer* customer);
    void CreateVIP(float multiplier);
    CoffeeCustomer* GetNextCustomer() const;
    void RemoveCustomerFromQueue(CoffeeCustomer* customer);
    int OrderAmount() const { return static_cast<int>(customerQueue_.size()); }
    int GetCoffeCount() const { return OrderAmount(); }
    const std::vector<engine::Handle<CoffeeCustomer>>& CustomerQueue() const { return customerQueue_; }
    void NewTableAdded(CoffeeTable* table);
    void ChangeSpawnRate(float fValue);
    void SpawnCoffee(engine::GameObject* cupPosition);
    void WaitressReturned(CoffeeWaitress* waitress);
    // Visits paid so far in this café, for the run summary (the wallet takes the money later).
    void CountServedCustomer() { ++customersServed_; }
    int CustomersServed() const { return customersServed_; }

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
    std::vector<engine::Handle<CoffeeCustomer>> customerQueue_;
    bool nextCustomerIsVip_ = false;
    int customersServed_ = 0;

    friend class GameManagerTestAccess;
};

}  // namespace Hollowbean
