#include "features/FeatureServices.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/ProcessState.h"

namespace {
struct FeatureStatics {
    int statisticsLoads = 0;
    int statisticsSaves = 0;
    bool dontResetIdleEarn = false;
    int rewardsShown = 0;
    engine::Handle<CakeShop> cakeShop;
    engine::Handle<CoffeeToGo> coffeeToGo;
    bool pofStarted = false;
    int mapPickedTown = 0;
    int pofPickedTown = 0;
};
FeatureStatics& F() { return engine::ProcessState::Get<FeatureStatics>(); }
}  // namespace

ENGINE_DESCRIBE(IdleEarnPopup, engine::Component)
ENGINE_DESCRIBE(CakeShop, engine::Component)
ENGINE_DESCRIBE(CoffeeToGo, engine::Component)
ENGINE_DESCRIBE(BoostController, engine::Component)
ENGINE_DESCRIBE(PathOfFame, engine::Component)
ENGINE_DESCRIBE(RP_BoostsForAds, engine::Component)
ENGINE_DESCRIBE(TipsController, engine::Component)
ENGINE_DESCRIBE(GlobalTutorial, engine::Component)
ENGINE_DESCRIBE(GlobeController, engine::Component)
ENGINE_DESCRIBE(spinningGlobe, engine::Component)
ENGINE_DESCRIBE(IgnoredVIP, engine::Component)
ENGINE_DESCRIBE(PathOfFameManagerScript, engine::Component)
ENGINE_DESCRIBE(GemToCoinsPopUp, engine::Component)

void GameStatistics::Load() { ++F().statisticsLoads; }
void GameStatistics::Save() { ++F().statisticsSaves; }
int GameStatistics::loads() { return F().statisticsLoads; }
int GameStatistics::saves() { return F().statisticsSaves; }

bool& IdleEarnPopup::DontResetIdleEarn() { return F().dontResetIdleEarn; }

CakeShop* CakeShop::Instance() { return F().cakeShop.get(); }
void CakeShop::Awake() { F().cakeShop = this; }
CoffeeToGo* CoffeeToGo::Instance() { return F().coffeeToGo.get(); }
void CoffeeToGo::Awake() { F().coffeeToGo = this; }

void GetRewardPopUp::GiveReward(int moneyValue, int gemsValue, int, bool) {
    if (moneyValue == 0 && gemsValue == 0) return;
    ++F().rewardsShown;
}
void GetRewardPopUp::GiveReward(int moneyValue, int, int gemsValue, int, bool) {
    if (moneyValue == 0 && gemsValue == 0) return;
    ++F().rewardsShown;
}
int GetRewardPopUp::timesShown() { return F().rewardsShown; }

void PathOfFame::OnDisable() { Hollowbean::GameProgress::SetCafeFame(Hollowbean::GameManager::fameExp()); }
bool& PathOfFame::isPOFStarted_() { return F().pofStarted; }
int& MapCityPopup::PickedTown() { return F().mapPickedTown; }
int& MapCityPOF::PickedTown() { return F().pofPickedTown; }
