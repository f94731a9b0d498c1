#include "features/FeatureServices.h"

#include <map>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/ProcessState.h"

namespace {
struct FeatureStatics {
    std::map<Achievement::Type, float> statistics;
    int boostForAdMultiplier = 1;
    int statisticsLoads = 0;
    int statisticsSaves = 0;
    int rewardsShown = 0;
    float boostTime = 0;
    engine::Handle<CakeShop> cakeShop;
    engine::Handle<CoffeeToGo> coffeeToGo;
};
FeatureStatics& F() { return engine::ProcessState::Get<FeatureStatics>(); }
}  // namespace

ENGINE_DESCRIBE(CakeShop, engine::Component)
ENGINE_DESCRIBE(CoffeeToGo, engine::Component)
ENGINE_DESCRIBE(BoostController, engine::Component)
ENGINE_DESCRIBE(PathOfFame, engine::Component)
ENGINE_DESCRIBE(RP_BoostsForAds, engine::Component, ENGINE_FIELD(multiplier_))
ENGINE_DESCRIBE(TipsController, engine::Component)
ENGINE_DESCRIBE(GlobalTutorial, engine::Component)
ENGINE_DESCRIBE(GlobeController, engine::Component)
ENGINE_DESCRIBE(spinningGlobe, engine::Component)
ENGINE_DESCRIBE(IgnoredVIP, engine::Component)
ENGINE_DESCRIBE(PathOfFameManagerScript, engine::Component)
ENGINE_DESCRIBE(GemToCoinsPopUp, engine::Component)
ENGINE_DESCRIBE(BoostPopup, PopUpWidget)

void GameStatistics::Load() { ++F().statisticsLoads; }
void GameStatistics::Save() { ++F().statisticsSaves; }
int GameStatistics::loads() { return F().statisticsLoads; }
int GameStatistics::saves() { return F().statisticsSaves; }
float GameStatistics::Get(Achievement::Type type) {
    const auto it = F().statistics.find(type);
    return it == F().statistics.end() ? 0 : it->second;
}
void GameStatistics::Set(Achievement::Type type, float value) {
    F().statistics[type] = value;
}

int& RP_BoostsForAds::BOOST_FOR_AD_MULTIPLIER() {
    return F().boostForAdMultiplier;
}

float& RP_BoostsForAds::BOOST_TIME() { return F().boostTime; }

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
