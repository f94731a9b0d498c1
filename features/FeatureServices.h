#pragma once
// The progression features the café reaches before they are built: each gives what its callers rely on.
#include <string>

#include "cafe/Currency.h"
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

// Statistics of the player, one value per kind; kept in memory until the achievements are built.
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

class CakeShop : public engine::Component {
    ENGINE_COMPONENT(CakeShop)
public:
    static CakeShop* Instance();
    void Awake() override;
    void CalculateTimeForPrize() {}
    void SetTextureCakeShop() {}
};

class CoffeeToGo : public engine::Component {
    ENGINE_COMPONENT(CoffeeToGo)
public:
    static CoffeeToGo* Instance();
    void Awake() override;
    void SetTexturesCTG() {}
};

// Hands out a reward that was granted but not yet shown.
class GetRewardPopUp {
public:
    enum class Mode : int { Interstitial = 0, Shop = 1, Exchange = 2 };
    static void GiveReward(int moneyValue, int gemsValue, int mode, bool loadAgain);
    static void GiveReward(int moneyValue, int moneyCurrency, int gemsValue, int mode, bool loadAgain);
    static int timesShown();
};

class BoostController : public engine::Component {
    ENGINE_COMPONENT(BoostController)
public:
    bool IsBoostTutorialInProgress_() const { return false; }
};

// The path of fame keeps the likes: they are saved when the café scene goes, so a town switch loses none.
class PathOfFame : public engine::Component {
    ENGINE_COMPONENT(PathOfFame)
public:
    void OnDisable() override;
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
};
class GlobalTutorial : public engine::Component {
    ENGINE_COMPONENT(GlobalTutorial)
};
class GlobeController : public engine::Component {
    ENGINE_COMPONENT(GlobeController)
};
class spinningGlobe : public engine::Component {
    ENGINE_COMPONENT(spinningGlobe)
};
class IgnoredVIP : public engine::Component {
    ENGINE_COMPONENT(IgnoredVIP)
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

  private:
    ClosingAction closingAction_ = ClosingAction::NextInSequence;
};
