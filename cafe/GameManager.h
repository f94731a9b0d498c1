#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cafe/Currency.h"
#include "cafe/UpgradeAsset.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Descriptor.h"
#include "engine/core/EventList.h"
#include "engine/core/Scenes.h"
#include "engine/platform/DateTime.h"
#include "features/boosts/BoostController.h"
#include "features/rewards/IdleEarnPopup.h"
#include "features/towns/TownsUnlockBounds.h"

class TutorialScript;
class SpawnerScript;
class IdleEarnPopup;
class ChangeableAssetPlace;

namespace engine {
class Animator;
class Camera;
class ParticleSystem;
namespace ui {
class Text;
class Image;
}  // namespace ui
class TextLabel;
}  // namespace engine

namespace Korvel::Pooling {
class PoolController;
}

namespace Hollowbean {

class WorldsManager;
class AudioManager;
class CoffeeBar;
class CoffeeCustomer;
class CoffeeGenerator;
class CoffeeShop;
class CoffeeTable;
class CoffeeWaitress;
enum class ImpressionType : int;
class ParticleSystemControl;
class PickupItemInput;
class ChangeShopButton;
class UIUpgradeButton;

// The hub of one café: start-up, the frame loop's own steps, pause and quit, scene switching
// (GameManager.cpp). Each of its other areas is a section below, in the GameManager file it names.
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
    engine::Handle<engine::ui::Text> TownName_;
    engine::Handle<engine::GameObject> SettingsButton_;  // the café's settings cog: hidden on the map
    bool isMap_ = false;
    engine::Handle<SpawnerScript> CurrentSpawner_;
    engine::Handle<CoffeeShop> CurrentCoffeeShop_;
    engine::Handle<Hollowbean::CoffeeGenerator> CoffeeGenerator_;
    engine::Handle<CoffeeBar> CoffeeBar_;
    // HUD counters of the current town's money and of gems, and how long they ease after a change.
    engine::Handle<engine::ui::Text> MoneyAmount_;
    engine::Handle<engine::ui::Text> GemsAmount_;
    float AddMoneyDurationTime_ = 0.2f;
    float SpendMoneyDurationTime_ = 0.2f;
    // Coin chunks of a collected pile, by the amount collected.
    engine::AnimationCurve TablleMoneyToCoinsCurve_ = engine::AnimationCurve::EaseInOut(1, 3, 100, 15);
    // HUD targets of the flying icons (trigger "PulseUIIcon") and the like button.
    engine::Handle<engine::Animator> MoneyIconAnimator_;
    engine::Handle<engine::Animator> GemsIconAnimator_;
    engine::Handle<engine::Animator> LikeButton_;
    // HUD bar that shows the town's bar sprite when it has one.
    engine::Handle<engine::ui::Image> BarImage_;

    // ---- The floor (cafe/GameManagerFloor.cpp): the customer spawn and the order queue ----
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
    // ---- end of the floor ----

    // ---- Wallet (cafe/GameManagerWallet.cpp) ----
    // Declared limits; balances are clamped to the int range instead (sums are taken in 64 bits).
    static constexpr int MAX_MONEY = 999999999;
    static constexpr int MAX_GEMS = 999999999;
    Currency GetCurrencyForWorld(int worldId = -2) const;
    int GetMoney(int worldId = -2) const;
    int GetMoneyCurrency(Currency currency) const;
    int GemsAmount() const;
    void AddMoney(int amount);
    void AddMoney(int amount, Currency currency);
    void AddGems(int amount);
    bool SpendMoney(int amount);
    bool SpendMoney(int amount, Currency currency);
    bool SpendGems(int amount);
    bool CheckIfUpgradePossible(const UpgradeAsset* upgrade) const;
    bool CheckIfUpgradePossible(float upgradeCost) const;
    bool CheckIfPurchasePossible(float fValue, int worldId = -2) const;
    const std::map<Currency, int>& Money() const { return money_; }
    // The legacy single balance as read on the first frame (not the live balance).
    int MoneyAmount() const { return moneyAmount_; }
    void InitMoney();
    void UpdateMoneyAfterAddingCurrencies();
    void UpdateMoneyCounter();
    void AddMoneyForCantorTutorial(int amount);
    // ---- end of wallet ----

    // ---- Pay-out, coffee price, experience and fame (cafe/GameManagerPayout.cpp) ----
    // Pay-out of a collected pile (table, cake shop, coffee-to-go stand).
    void TablePaid(int amount, glm::vec3 tablePosition, int gems, bool isMoney = true);
    // The coin shower of a pay-out whose money is already in the wallet: the coins only show it.
    void ShowPaidCoins(int amount, glm::vec3 position);
    int CoffePrice() const;
    void AddPrestigeExp();
    void AddFame();
    int GetPrestigeExperienceLevelCost() const;
    void SetProfitsBoost(float multiplier) { profitsMultiplierFromBoost_ = multiplier; }
    // The tap-charged button's own factor: its end leaves a flying boost's factor alone.
    void SetButtonProfitsBoost(float multiplier) { profitsMultiplierFromButton_ = multiplier; }
    float ProfitModifier() const { return profitsMultiplierFromBoost_ * profitsMultiplierFromButton_; }
    // Raised when the current town's café experience grows, and when fame grows.
    static engine::EventList& OnPrestigeValuesChange();
    static engine::EventList& OnFameValuesChange();
    // ---- end of pay-out ----

    // ---- Floor feedback (cafe/GameManagerFeedback.cpp): shows amounts, never credits them ----
    static constexpr int MONEY_FLOATER_POOLING_ID = 0;
    static constexpr int BOOST_FLOATER_POOLING_ID = 1;
    static constexpr int UPGRADE_FLOATER_POOLING_ID = 2;
    static constexpr int MONEY_FLY_POOLING_ID = 6;
    static constexpr int MONEY_FLYBIG_POOLING_ID = 8;
    static constexpr int PICKUP_POOLING_ID = 9;
    static constexpr int MONEY_CLAIM_POOLING_ID = 10;
    static constexpr int PICKUP_BOOST_CLAIM_PARTICLE_ID = 11;
    static constexpr int GEM_FLY_POOLING_ID = 12;
    static constexpr int LIKE_FLY_POOLING_ID = 13;
    void ShowMoneyFly(float price, glm::vec3 position, bool isWorldPosition, float delay, int id);
    void ShowGemsFly(float price, glm::vec3 position, bool isWorldPosition, float delay, int id);
    void ShowLikeFly(glm::vec3 position, bool isWorldPosition, float delay, int id);
    void ShowMoneyFloater(float price, glm::vec3 position, ImpressionType type, bool isWorldPosition);
    void ShowBoostFloater(const std::string& sMessage, glm::vec3 position, ImpressionType type,
                          bool isWorldPosition);
    void ShowUpgradeFloater(const std::string& sMessage, glm::vec3 position, ImpressionType type,
                            bool isWorldPosition);
    void ShowMoneyParticles(glm::vec3 position);
    void FlyMoney(int moneyAmount, float time, glm::vec3 startPosition);
    void FlyGems(int gemsAmount, float time, glm::vec3 startPosition);
    void ShowIdleGems(int value, glm::vec3 position);
    void ShowGemsFlyAway(int amount, glm::vec3 position);
    // What a fly does when it lands: pulses the counter it reached, or plays the like button.
    void onMoneyFlyComplete();
    void onGemsFlyComplete();
    void onLikeFlyComplete();
    // Plays the next particle effect of pool id at a world position, whatever the quality level
    // (the boost-disappearing particle, pool 11, is always shown).
    void PlayPooledParticle(int id, glm::vec3 position);
    // The last particle effect started.
    engine::Handle<ParticleSystemControl> targetParticleSystem_;
    // ---- end of floor feedback ----

    // ---- Upgrades (cafe/GameManagerUpgrades.cpp) ----
    // The seat, waitress and generator buttons; ManagerUpgrade_ is the tap-boost button.
    engine::Handle<UIUpgradeButton> SeatPurchase_;
    engine::Handle<UIUpgradeButton> WaitressUpgrade_;
    engine::Handle<UIUpgradeButton> GeneratorUpgrade_;
    engine::Handle<UIUpgradeButton> ManagerUpgrade_;
    engine::Handle<engine::Animator> UpgradeAnimator_;

    // Level `lvl` of a kind's table of the current town at a prestige level; none past the end,
    // unless returnLast asks for the table's last level there. Seats have no asset table.
    UpgradeAsset* GetUpgrade(int lvl, UpgradeType upgradeType, int prestige, bool returnLast) const;
    float GetNextSeatCost() const;
    int SetNextSeatCost();
    int SetNextWaitressCost();
    int SetNextTapBoostCost();
    int SetNextGeneratorCost();
    void UpdatePrices();
    void UpdatePrice(UpgradeType upgrade);
    void DeactivateButtons();
    void CheckUpgradesAvailability();
    void CheckUpgradeAvailability(UpgradeType upgrade);
    void CheckNextWorldAvailability();
    void SetNextWorldButtonPrice();
    // Next price of a kind, -1 at its maximum (the manager's is never computed).
    int NextUpgradePrice(UpgradeType upgrade) const { return nextUpgradePrices_[static_cast<int>(upgrade)]; }
    // The next-town button's look until the HUD's town buttons exist: shown, and affordable.
    bool NextWorldButtonShown() const { return nextWorldShown_; }
    bool NextWorldButtonActive() const { return nextWorldActive_; }
    void Evt_UpgradeWaitress();
    void Evt_UpgradeGenerator();
    void Evt_UpgradeTapBoost();
    void Evt_UpgradeManager();
    void Evt_BuyNextSeat();
    int CheckMostProfitableUpgrade() const;
    // ---- end of upgrades ----

    // ---- Profit and idle earnings (cafe/GameManagerIdle.cpp) ----
    double ProfitPerMin() const { return profitPerMin_; }
    int IdleMoneyEarned() const { return idleMoneyEarned_; }
    float minSecsToIdle_ = 90;
    engine::AnimationCurve IdleMoneyToCoinsCurve_ = engine::AnimationCurve::EaseInOut(0, 5, 1000, 25);
    // Seconds per coffee served by a floor of `seats` seats, `waitresses` waitresses, `cups` per
    // brew and a one-way waitress walk of `walk` seconds; infinite when it serves nothing.
    static float SecondsPerCoffee(int seats, int waitresses, int cups, float walk);
    int CalculateProfit(double timeInSeconds, bool withIdle, int town = -1) const;
    int CalculateEarnings(double timeInSeconds, float timeToEarn, int coffeePrice, int threds, int townIndex,
                          bool withIdle) const;
    int CheckIdleEarnings() const;
    void PutMoneyOnTables();
    void IdleMoneyNormal(int likes);
    // The offer times remote "IdleEarnADMultiplyValue" for a rewarded advert; a failed or closed one
    // changes nothing.
    void IdleMoneyDoubleForAd(int likes);
    void IdleMoneyDoubleForGems(int likes);
    void ShowIdleMoney(int value, int likes);
    void DoubleMoneyFailed() {}
    // ---- end of profit and idle earnings ----

    // ---- Game speed (cafe/GameManagerSpeed.cpp) ----
    // Floor timers divide frame time by this (1 = normal, below 1 faster).
    float TimeModifier() const { return timeModifier_; }
    // The frame's scaled time on the floor: divided by the time modifier of the café, if one is open.
    // Walks, spawning, brewing, drinking and bored bubbles advance by it.
    static float FloorDeltaTime();
    // Adds a speed-up to the sum (negative to remove one); the modifier becomes 1 / the sum.
    void AddTimeBoost(float multiplier);
    void SlowDownAfterTapping();
    float TimeMultiplier() const { return timeMultiplier_; }
    bool SlowingDown() const { return slowDown_; }
    void BoostProgress(float customerProgress);
    void BoostTime(float customerTime);
    // ---- end of game speed ----

    // ---- Boost pick-up flow (cafe/GameManagerPickups.cpp) ----
    engine::Handle<Hollowbean::PickupItemInput> PickupInput_;
    engine::Handle<::BoostController> BoostController_;
    ::BoostController::BoostStats boostInfo;  // the boost whose offer is open
    void PickupBoost(const ::BoostController::BoostStats& boost);
    // -1: the offered boost, for the boost screen; any other: that boost of the list, for the VIP screen.
    void BoostForAd(int BoostId);
    void BoostForGems(int gems);
    void ShowBoostDisappearingParticle(glm::vec3 boostPosition);
    // ---- end of boost pick-up flow ----

    Hollowbean::WorldsManager* WorldsManager() const;
    Hollowbean::AudioManager* AudioManager() const;
    void SetAudioManager(Hollowbean::AudioManager* manager);
    const TownsUnlockBounds& WorldsOrder() const { return WorldsOrder_; }

    bool IsMap() const { return isMap_; }
    bool MapPreloaded() const { return mapPreloaded_; }
    bool IsTutorialStarted() const { return isTutorialStarted_; }
    void set_IsTutorialStarted(bool value);
    // The coffee machine and the four upgrade buttons, shown or hidden together (the welcome hides them).
    void SetUIVisible(bool state);
    bool IsTutorialFinished() const;
    bool IsPrestigeTutorialFinished() const;
    bool IsBoostTutorialRunning() const;
    bool SetCustomersOnSeet() const { return setCustomersOnSeet_; }

    static void WaitForGameManager(engine::Component* objToCallFrom,
                                   std::function<void()> OnGameManagerLoaded);
    static void LoadScene(SceneType type);
    static std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(SceneType type);

    void Evt_WelcomePopupClosed();
    void ResetProgress();
    void BackButtonClose();

    // ---- The map (cafe/GameManagerMap.cpp): shown in place of the café ----
    // Local heights of the camera and of the globe's parent, and the camera size in the café.
    static constexpr float kCameraYOnMap = 58.8f;
    static constexpr float kGlobeParentYOnMap = 69.8f;
    static constexpr float kCameraYInCafe = 18.8f;
    static constexpr float kGlobeParentYInCafe = 29.8f;
    static constexpr float kCameraSizeInCafe = 13.6f;
    // Camera size on the map by the screen's height over its width.
    engine::AnimationCurve CameraSizeForMap_ = engine::AnimationCurve::Linear(1, 9, 2.5f, 22.5f);
    engine::Handle<engine::GameObject> mapGlobe_;
    engine::Handle<engine::GameObject> MapUI_;  // its animator has the state "ShowMapUI"
    engine::Handle<engine::GameObject> TownList_;
    // One entry: the buttons enter, locked and buy (each with a text), the town name as its first text.
    engine::Handle<engine::GameObject> TownPositionTemplate_;
    engine::Handle<ChangeShopButton> ChangeShopButtonNext_;
    engine::Handle<ChangeShopButton> ChangeShopButtonPrevious_;
    // The clouds are switching the map in or out.
    bool isMapLoading_ = false;
    bool IsMapLoading() const { return isMapLoading_; }

    void set_IsMap(bool value) { isMap_ = value; }
    void set_IsMapLoading(bool value) { isMapLoading_ = value; }
    void OpenMap();
    void CloseMap();
    void OpenMapActions();
    void CloseMapActions();
    void ReloadMapData();
    void ResetMapData();
    void LoadMapData(int TownCount);
    void PickTown(int TownIndex);
    void ChooseTown(int index);
    void ChangeCity(int index);
    void ShowSubtractionAfterUnlockingCity(int index);
    void OpenTown(int index);
    void LoadCaffeteriaScene(int dValue);
    // ---- end of the map ----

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
    engine::Routine SetCustomersOnSits(float seconds);
    void SetCustomerWalkingTime(float seconds);
    engine::Routine ShowAgreementsBeforeWelcome();
    engine::Routine WaitForTutorialThenWelcome();
    static engine::Routine WaitForGM(std::function<void()> callback);
    // Profit and idle earnings: the time of leaving, and the welcome-back decision. `flush`: reach
    // the disk at once (pausing, leaving); while playing the frame's commit is enough.
    void SetIdleEarningDateTime(bool flush = true);
    // While playing: the town and its time of leaving stay current, so a crash pays no time away
    // for the time spent playing.
    void KeepLeavingCurrent();
    void CheckForIdle();
    // Floor feedback.
    Korvel::Pooling::PoolController* FeedbackPools() const;
    glm::vec3 MoneyFlyTarget() const;
    // Takes a fly of pool id, places it at `position` and sends it to `target`; onLanded runs on landing.
    void LaunchFly(glm::vec3 position, bool isWorldPosition, float delay, int id, glm::vec3 target,
                   void (GameManager::*onLanded)());
    engine::Routine FlyMoneyRoutine(int moneyAmount, float time, glm::vec3 startPosition);
    engine::Routine FlyGemsRoutine(int gemsAmount, float time, glm::vec3 startPosition);
    engine::Routine GemsFlyAwayRoutine(int amount, glm::vec3 position);
    // The map.
    engine::Routine AfterCloseMap();
    void PlaceCameraAndGlobe(float cameraY, float globeParentY);
    void SetFloorColliders(bool state);
    // Profit of `town` over the minutes shown on its list entry.
    int MapTownProfit(int town) const;
    int TownsCount() const;

    engine::Handle<Hollowbean::WorldsManager> worldsManager_;
    engine::Handle<Hollowbean::AudioManager> audioManager_;
    TownsUnlockBounds WorldsOrder_;
    bool isTutorialStarted_ = false;
    bool setCustomersOnSeet_ = false;
    bool mapPreloaded_ = false;
    int seatsUpgradesLength_ = 0;
    int tapBoostsUpgradesLength_ = 0;
    StartPath startPath_ = StartPath::None;
    // Upgrades.
    int nextUpgradePrices_[5] = {0, 0, 0, 0, 0};
    bool nextWorldShown_ = false;
    bool nextWorldActive_ = false;
    // Profit and idle earnings.
    double profitPerMin_ = 1.0;
    int idleMoneyEarned_ = 0;
    engine::DateTime lastCheckedExitTime_;
    engine::DateTime leavingWritten_;  // when KeepLeavingCurrent last wrote the time of leaving
    engine::Routine IdleMoneyRoutine(int value, int likes);
    // Game speed.
    bool slowDown_ = false;
    float timeModifier_ = 1;
    float timeMultiplier_ = 0;
    // The floor.
    std::vector<engine::Handle<CoffeeCustomer>> customerQueue_;
    bool nextCustomerIsVip_ = false;
    int customersServed_ = 0;

    // Wallet.
    engine::Routine MoneyChangeRoutine(float duration, long long startAmount, long long targetAmount);
    engine::Routine GemsChangeRoutine(float duration, int startAmount, int targetAmount);
    void StartMoneyEasing(float duration, int from, int to);
    void StartGemsEasing(float duration, int from, int to);
    std::map<Currency, int> money_;
    int gemsAmount_ = 0;
    int moneyAmount_ = 0;
    engine::RoutineHandle moneyChangeRoutine_;
    engine::RoutineHandle gemsChangeRoutine_;
    // Pay-out.
    engine::Routine ShowTablePaidMoney(int amount, glm::vec3 tablePosition, bool credit);
    float profitsMultiplierFromBoost_ = 1;
    float profitsMultiplierFromButton_ = 1;

    friend class GameManagerTestAccess;
};

}  // namespace Hollowbean
