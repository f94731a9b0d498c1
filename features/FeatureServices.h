#pragma once
// The progression features the café reaches before they are built: each gives what its callers rely on.
#include <string>
#include <vector>

#include "cafe/Currency.h"
#include "engine/anim/PathSpline.h"
#include "engine/core/Descriptor.h"
#include "foundation/PopUpWidget.h"

// The kinds of player statistic (the achievements build on them).
struct Achievement {
    enum class Type : int {
        EarnedMoney = 0,
        EarnedGems = 1,
        SpentGems = 2,
        BoughtCafeterias = 3,
        HiredWaitresses = 5,
        UpgradedCoffeeMakers = 6,
        BoughtSeats = 7,
        BoughtCups = 8,
        TappedOnCoffeeMaker = 9,
        ServedCustomers = 10
    };
};
namespace Hollowbean {
class PickupItem;
}

// Statistics of the player, one float per kind, stored under the kind's name.
class GameStatistics {
  public:
    static void Load();
    static void Save();
    static float Get(Achievement::Type type);
    static void Set(Achievement::Type type, float value);
    static int loads();
    static int saves();
};

#include "features/IdleEarnPopup.h"

// The side businesses: no prize ever waits until they are built.
class CakeShop : public engine::Component {
    ENGINE_COMPONENT(CakeShop)
  public:
    static CakeShop* Instance();
    static bool& IsPrizeWating();
    bool TimeToPrizePased_ = false;
    bool TimeToPrizePased() const { return TimeToPrizePased_; }
    void Awake() override;
    void CalculateTimeForPrize() {}
    void SetTextureCakeShop() {}
    // False and nothing when no gems wait.
    bool PickupMoney();
    int pickups() const { return pickups_; }

  private:
    int pickups_ = 0;
};

class CoffeeToGo : public engine::Component {
    ENGINE_COMPONENT(CoffeeToGo)
  public:
    static CoffeeToGo* Instance();
    static bool& IsPrizeWating();
    bool IsDayPassed_ = false;
    bool IsDayPassed() const { return IsDayPassed_; }
    void Awake() override;
    void SetTexturesCTG() {}
    // False and nothing when no money waits.
    bool PickupMoney();
    int pickups() const { return pickups_; }

  private:
    int pickups_ = 0;
};

// Hands out a reward that was granted but not yet shown.
class GetRewardPopUp {
  public:
    enum class Mode : int { Interstitial = 0, Shop = 1, Exchange = 2 };
    static void GiveReward(int moneyValue, int gemsValue, int mode, bool loadAgain);
    static void GiveReward(int moneyValue, int moneyCurrency, int gemsValue, int mode, bool loadAgain);
    static int timesShown();
};

// The flying-boost manager. This stand-in spawns nothing by itself: it keeps the boost definitions,
// remembers which boost was started and can send the tutorial pickup.
class BoostController : public engine::Component {
    ENGINE_COMPONENT(BoostController)
  public:
    static constexpr int BOOST_POOLING_ID = 9;
    enum class BoostType : int { NONE = 0, PROFITS = 1, TIMESCALE = 2, VIP = 3 };
    // One boost's definition.
    struct BoostStats {
        ENGINE_RECORD_BODY(BoostStats)
        BoostController::BoostType BoostType = BoostController::BoostType::NONE;
        // Shown on the flying pickup; matched to the pickup's appearances by its name.
        engine::Handle<engine::GameObject> BoostAppearanceTemplate;
        float MinDuration = 10;
        float MaxDuration = 20;
        float Multiplier = 2;
    };

    std::vector<BoostStats> Boosts_;
    float BoostLifetime_ = 5;
    engine::Handle<engine::PathSpline> TutorialRoad_;

    static BoostController* Instance();
    static bool& isViaTutorial();
    bool IsBoostTutorialInProgress_() const { return false; }

    void StartBoost(const BoostStats& boost);
    // An index outside the list starts definition 1.
    void StartBoost(int boostId);
    void StartCountingCooldown() { ++cooldownsStarted_; }
    void TutorialSettings();
    void AfterBoostTutorial();

    // What was started, for the callers' checks.
    int boostsStarted() const { return boostsStarted_; }
    BoostType lastStartedType() const { return lastStarted_; }
    int lastStartedIndex() const { return lastStartedIndex_; }
    int cooldownsStarted() const { return cooldownsStarted_; }
    Hollowbean::PickupItem* tutorialPickup() const;

    void Awake() override;

  private:
    int boostsStarted_ = 0;
    BoostType lastStarted_ = BoostType::NONE;
    int lastStartedIndex_ = -1;
    int cooldownsStarted_ = 0;
    engine::Handle<engine::Component> tutorialPickup_;
};

// The boost offer screen.

// The five-second offer: only the advert push-back the café asks for.
class FiveSecondSectionManager {
  public:
    static void WatchedAd();
    static int adsWatched();
};

// The path of fame keeps the likes: they are saved when the café scene goes, so a town switch loses none.
class PathOfFame : public engine::Component {
    ENGINE_COMPONENT(PathOfFame)
  public:
    void OnDisable() override;
    // Set while the path of fame's city card is open.
    static bool& isPOFStarted_();
};

// The city cards of the map and of the path of fame: the town index each shows.
class MapCityPopup {
  public:
    static int& PickedTown();
};
class MapCityPOF {
  public:
    static int& PickedTown();
};

// Stand-ins for the registry: real scene objects, so callers reach them without a null test.
class RP_BoostsForAds : public engine::Component {
    ENGINE_COMPONENT(RP_BoostsForAds)
  public:
    // The profit factor of an advert boost: 1 while none runs.
    static int& BOOST_FOR_AD_MULTIPLIER();
    // Minutes of advert boost still to run (0: none), and the factor of the boosted stretch.
    static float& BOOST_TIME();
    int multiplier_ = 2;
};
class TipsController : public engine::Component {
    ENGINE_COMPONENT(TipsController)
  public:
    static TipsController* Instance();
    bool flyingBoost_ = false;
    void UnsetFlyingBoosts() { flyingBoost_ = false; }
    void Awake() override;
};
class GlobalTutorial : public engine::Component {
    ENGINE_COMPONENT(GlobalTutorial)
  public:
    static bool& IsTutorialRunning();
};
// One town's pin on the globe. Until the city card is built, showing the city goes straight to the
// card's choice (enter or buy) for the town last picked on the map.
class GlobePin : public engine::Component {
    ENGINE_COMPONENT(GlobePin)
  public:
    bool isPinActive = true;
    std::string townName_;
    bool enoughGems_ = false, enoughMoney_ = false;
    int moneyPrice_ = 0, gemsPrice_ = 0;
    void SetValuesOfTown(const std::string& name, bool enoughGems, bool enoughMoney, int moneyPrice,
                         int gemsPrice);
    void ShowCityInformation(bool fromPin);
};
// The city card of the map: the town index it shows.
// The globe: its pins, entry World.WorldID - 1 for a town.
class GlobeController : public engine::Component {
    ENGINE_COMPONENT(GlobeController)
  public:
    std::vector<engine::Handle<GlobePin>> globePinList_;
    GlobePin* PinOfWorld(int worldId) const;
    void SetWaterMaterial() { ++waterRefreshes_; }
    int waterRefreshes() const { return waterRefreshes_; }

  private:
    int waterRefreshes_ = 0;
};
class spinningGlobe : public engine::Component {
    ENGINE_COMPONENT(spinningGlobe)
  public:
    void GoToTheShop() {}
    // The globe is not dragged yet, so it never steps.
    float RotationFrameDifference() const { return 0; }
    void ZoomOut() {}
};
// The walking VIP figure: taps are only counted until the VIP customer is built.
class IgnoredVIP : public engine::Component {
    ENGINE_COMPONENT(IgnoredVIP)
  public:
    static void Click();
    static int clicks();
};
class PathOfFameManagerScript : public engine::Component {
    ENGINE_COMPONENT(PathOfFameManagerScript)
};
class GemToCoinsPopUp : public engine::Component {
    ENGINE_COMPONENT(GemToCoinsPopUp)
};

// The boost screen. Only what the wallet asks of it so far: a close that is not a choice.
class BoostPopup : public PopUpWidget {
    ENGINE_COMPONENT(BoostPopup)
  public:
    enum class ClosingAction : int { NextInSequence, Nothing };
    // The coming close leaves the button sequence alone (the screen is only making way).
    void TemporaryClosingPopup() { closingAction_ = ClosingAction::Nothing; }
    ClosingAction closingAction() const { return closingAction_; }
    void CreateSequenceGems() { ++gemSequences_; }
    int gemSequences() const { return gemSequences_; }

  private:
    ClosingAction closingAction_ = ClosingAction::NextInSequence;
    int gemSequences_ = 0;
};

// The star screen. What the menu's badge asks of it: can the current town earn its next star?
class Prestige : public PopUpWidget {
    ENGINE_COMPONENT(Prestige)
  public:
    // Fewer than 3 stars, and the town's experience reaches the next star's cost.
    bool IsUpgradeAvailable() const;
};

// The happy-hours screen. Its steps are data here; the menu's badge asks whether one is left.
class HappyHours : public PopUpWidget {
    ENGINE_COMPONENT(HappyHours)
  public:
    int currentStep_ = 0;
    int lastStep_ = 3;
    // A step is left, and outside town 0 that is all; town 0 also needs its seats at the menu's
    // level and the boost tutorial done.
    bool IsAvailableForNotification() const;
};

// The idle managers' screen. Which towns' manager time has ended is data here.
class ManagerPopup : public PopUpWidget {
    ENGINE_COMPONENT(ManagerPopup)
  public:
    std::vector<int> endedTowns_;
    int GetEndedIdleManagersCount() const { return static_cast<int>(endedTowns_.size()); }
    bool GetEndedIdleManagersTown(int townId) const;
};
