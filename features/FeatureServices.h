#pragma once
// The progression features the café reaches before they are built: each gives what its callers rely on.
#include <string>

#include "cafe/Currency.h"
#include "engine/core/Descriptor.h"

// Statistics of the player, one value per kind; kept in memory until the achievements are built.
class GameStatistics {
public:
    static void Load();
    static void Save();
    static int loads();
    static int saves();
};

// The welcome-back screen.
class IdleEarnPopup : public engine::Component {
    ENGINE_COMPONENT(IdleEarnPopup)
public:
    static bool& DontResetIdleEarn();
};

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
