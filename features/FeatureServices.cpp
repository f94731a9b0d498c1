/*
 * Keeps the counters, flags and component handles of several game features in one process-wide
 * record and gives callers small functions that read or change it. Components such as the cake
 * shop, the tips and the boost controller enter themselves in Awake, and their Instance() reads
 * that entry back. Player statistics live in a map in the same record: Load fills it from the
 * preferences, Set changes one value in both places, and Save writes the whole map again. The
 * screens and globe pins at the end mostly answer yes-or-no questions from their own fields and
 * the saved progress.
 */
#include "features/FeatureServices.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "cafe/CoffeeShop.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "cafe/PickupItem.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/PoolController.h"
#include "shell/MenuHud.h"

namespace {
// Reached through F() alone, so static functions work without a component instance and share the
// same values.
struct FeatureStatics {
    // Holds just the kinds that were loaded or set; Get answers 0 for a kind that has no entry.
    std::map<Achievement::Type, float> statistics;
    // Starts at 1 because it is a factor: multiplying by it changes nothing until something raises
    // it.
    int boostForAdMultiplier = 1;
    int statisticsLoads = 0;
    int statisticsSaves = 0;
    int rewardsShown = 0;
    float boostTime = 0;
    engine::Handle<CakeShop> cakeShop;
    engine::Handle<CoffeeToGo> coffeeToGo;
    bool pofStarted = false;
    // The two picked towns are separate values; choosing one on the map does not move the one of
    // the path of fame. GlobePin::ShowCityInformation reads the map's.
    int mapPickedTown = 0;
    int pofPickedTown = 0;
    bool cakePrizeWaiting = false;
    bool coffeeToGoPrizeWaiting = false;
    engine::Handle<BoostController> boostController;
    bool boostViaTutorial = false;
    engine::Handle<TipsController> tips;
    bool featureTutorialRunning = false;
    int adsWatched = 0;
    int vipClicks = 0;
};
// Returns a reference, so the accessors below that return bool&, int& or float& hand out the
// stored value itself and callers write straight into it.
FeatureStatics& F() {
    return engine::ProcessState::Get<FeatureStatics>();
}
}  // namespace

// Fields not named here, such as the pickup and boost counters, are not part of the descriptions.
ENGINE_DESCRIBE(CakeShop, engine::Component)
ENGINE_DESCRIBE(CoffeeToGo, engine::Component)
ENGINE_DESCRIBE_RECORD(BoostController::BoostStats, ENGINE_FIELD(BoostType),
                       ENGINE_FIELD(BoostAppearanceTemplate), ENGINE_FIELD(MinDuration),
                       ENGINE_FIELD(MaxDuration), ENGINE_FIELD(Multiplier))
ENGINE_DESCRIBE(BoostController, engine::Component, ENGINE_FIELD(Boosts_), ENGINE_FIELD(BoostLifetime_),
                ENGINE_FIELD(TutorialRoad_), ENGINE_METHOD(StartCountingCooldown),
                ENGINE_METHOD(TutorialSettings), ENGINE_METHOD(AfterBoostTutorial))
ENGINE_DESCRIBE(BoostPopup, PopUpWidget)
ENGINE_DESCRIBE(PathOfFame, engine::Component)
ENGINE_DESCRIBE(RP_BoostsForAds, engine::Component, ENGINE_FIELD(multiplier_))
ENGINE_DESCRIBE(TipsController, engine::Component)
ENGINE_DESCRIBE(GlobalTutorial, engine::Component)
ENGINE_DESCRIBE(GlobePin, engine::Component, ENGINE_FIELD(isPinActive))
ENGINE_DESCRIBE(GlobeController, engine::Component, ENGINE_FIELD(globePinList_))
ENGINE_DESCRIBE(spinningGlobe, engine::Component)
ENGINE_DESCRIBE(IgnoredVIP, engine::Component)
ENGINE_DESCRIBE(PathOfFameManagerScript, engine::Component)
ENGINE_DESCRIBE(GemToCoinsPopUp, engine::Component)

namespace {
// Each statistic is stored as a float under its kind's name.
constexpr std::pair<Achievement::Type, const char*> kStatisticKeys[] = {
    {Achievement::Type::EarnedMoney, "EarnedMoney"},
    {Achievement::Type::EarnedGems, "EarnedGems"},
    {Achievement::Type::SpentGems, "SpentGems"},
    {Achievement::Type::BoughtCafeterias, "BoughtCafeterias"},
    {Achievement::Type::HiredWaitresses, "HiredWaitresses"},
    {Achievement::Type::UpgradedCoffeeMakers, "UpgradedCoffeeMakers"},
    {Achievement::Type::BoughtSeats, "BoughtSeats"},
    {Achievement::Type::BoughtCups, "BoughtCups"},
    {Achievement::Type::TappedOnCoffeeMaker, "TappedOnCoffeeMaker"},
    {Achievement::Type::ServedCustomers, "ServedCustomers"},
};
// A linear search through the table. Null means the kind has no storage key, so both writers test
// the result before they use it.
const char* StatisticKey(Achievement::Type type) {
    for (const auto& [t, key] : kStatisticKeys)
        if (t == type) return key;
    return nullptr;
}
}  // namespace

// Walks the key table rather than the map, so each listed kind has an entry afterwards, with 0 for
// a key that was never stored.
void GameStatistics::Load() {
    ++F().statisticsLoads;
    for (const auto& [type, key] : kStatisticKeys) {
        const float v = engine::PlayerPrefs::GetFloat(key, 0);
        // NaN, infinity and negative numbers become 0: a stored -3 loads as 0, while 12.5 stays
        // 12.5.
        F().statistics[type] = std::isfinite(v) && v > 0 ? v : 0;
    }
}
// Writes what the map holds. Before any Load or Set the map is empty, so an early call leaves the
// stored values as they are.
void GameStatistics::Save() {
    ++F().statisticsSaves;
    for (const auto& [type, value] : F().statistics)
        if (const char* key = StatisticKey(type)) engine::PlayerPrefs::SetFloat(key, value);
}
int GameStatistics::loads() {
    return F().statisticsLoads;
}
int GameStatistics::saves() {
    return F().statisticsSaves;
}
// Uses find instead of operator[], which would insert a 0 that the next Save would then write out.
float GameStatistics::Get(Achievement::Type type) {
    const auto it = F().statistics.find(type);
    return it == F().statistics.end() ? 0 : it->second;
}
// Replaces the value and does not add to it; a caller that counts must pass the old value plus the
// increase.
void GameStatistics::Set(Achievement::Type type, float value) {
    F().statistics[type] = value;
    // Written as it changes, so a crash keeps it like every other value play changes.
    if (const char* key = StatisticKey(type)) engine::PlayerPrefs::SetFloat(key, value);
}

int& RP_BoostsForAds::BOOST_FOR_AD_MULTIPLIER() {
    return F().boostForAdMultiplier;
}

float& RP_BoostsForAds::BOOST_TIME() {
    return F().boostTime;
}

CakeShop* CakeShop::Instance() {
    return F().cakeShop.get();
}
bool& CakeShop::IsPrizeWating() {
    return F().cakePrizeWaiting;
}
// If several instances wake, the last one is what Instance() returns.
void CakeShop::Awake() {
    F().cakeShop = this;
}
// The call is counted, and false tells the caller that nothing was collected.
bool CakeShop::PickupMoney() {
    ++pickups_;
    return false;
}
CoffeeToGo* CoffeeToGo::Instance() {
    return F().coffeeToGo.get();
}
bool& CoffeeToGo::IsPrizeWating() {
    return F().coffeeToGoPrizeWaiting;
}
void CoffeeToGo::Awake() {
    F().coffeeToGo = this;
}
bool CoffeeToGo::PickupMoney() {
    ++pickups_;
    return false;
}

BoostController* BoostController::Instance() {
    return F().boostController.get();
}
bool& BoostController::isViaTutorial() {
    return F().boostViaTutorial;
}
void BoostController::Awake() {
    F().boostController = this;
}
// The handle is typed as a plain component, hence the cast. An empty handle gives null, which the
// cast passes on.
Hollowbean::PickupItem* BoostController::tutorialPickup() const {
    return dynamic_cast<Hollowbean::PickupItem*>(tutorialPickup_.get());
}

// A definition given directly has no known place in the list, so the index is set to -1.
void BoostController::StartBoost(const BoostStats& boost) {
    ++boostsStarted_;
    lastStarted_ = boost.BoostType;
    lastStartedIndex_ = -1;
}

// With four definitions, both -1 and 7 become 1.
void BoostController::StartBoost(int boostId) {
    if (boostId < 0 || boostId >= static_cast<int>(Boosts_.size())) boostId = 1;
    // Catches a list too short for the fallback: with one definition, id 5 becomes 1, which is
    // still outside.
    if (boostId >= static_cast<int>(Boosts_.size())) {
        engine::Log::Error("BoostController: no boost " + std::to_string(boostId) + " in the list");
        return;
    }
    // The index must be written after this call, because the other overload resets it to -1.
    StartBoost(Boosts_[boostId]);
    lastStartedIndex_ = boostId;
}

// The tutorial flag is raised before the pickup is looked up, so it is also set when the function
// leaves with an error.
void BoostController::TutorialSettings() {
    isViaTutorial() = true;
    Hollowbean::GameManager* gm = Hollowbean::GameManager::Instance();
    Hollowbean::CoffeeShop* shop = gm ? gm->CurrentCoffeeShop() : nullptr;
    Korvel::Pooling::PoolController* pools = shop ? shop->PoolingController() : nullptr;
    // A missing manager, shop or pool, or a pooled object of another type, all end as a null
    // pickup and meet the one test below.
    auto* pickup =
        pools ? dynamic_cast<Hollowbean::PickupItem*>(pools->GetObject(BOOST_POOLING_ID)) : nullptr;
    // Two definitions are the minimum because the tutorial sends definition 1.
    if (!pickup || Boosts_.size() < 2) {
        engine::Log::Error("BoostController: no tutorial pickup to send");
        return;
    }
    // Remembered so that AfterBoostTutorial starts this same pickup.
    tutorialPickup_ = pickup;
    pickup->SetupPickupBoost(BoostLifetime_, Boosts_[1], TutorialRoad_.get());
}

void BoostController::AfterBoostTutorial() {
    if (Hollowbean::PickupItem* p = tutorialPickup()) p->StartBoost();
}

void FiveSecondSectionManager::WatchedAd() {
    ++F().adsWatched;
}
int FiveSecondSectionManager::adsWatched() {
    return F().adsWatched;
}

TipsController* TipsController::Instance() {
    return F().tips.get();
}
void TipsController::Awake() {
    F().tips = this;
}
bool& GlobalTutorial::IsTutorialRunning() {
    return F().featureTutorialRunning;
}

void IgnoredVIP::Click() {
    ++F().vipClicks;
}
int IgnoredVIP::clicks() {
    return F().vipClicks;
}

// A reward with neither money nor gems is not counted as shown. The overloads differ by the
// currency argument, so the number of arguments selects one.
void GetRewardPopUp::GiveReward(int moneyValue, int gemsValue, int, bool) {
    if (moneyValue == 0 && gemsValue == 0) return;
    ++F().rewardsShown;
}
void GetRewardPopUp::GiveReward(int moneyValue, int, int gemsValue, int, bool) {
    if (moneyValue == 0 && gemsValue == 0) return;
    ++F().rewardsShown;
}
int GetRewardPopUp::timesShown() {
    return F().rewardsShown;
}

void PathOfFame::OnDisable() {
    Hollowbean::GameProgress::SetCafeFame(Hollowbean::GameManager::fameExp());
}
bool& PathOfFame::isPOFStarted_() {
    return F().pofStarted;
}
int& MapCityPopup::PickedTown() {
    return F().mapPickedTown;
}
int& MapCityPOF::PickedTown() {
    return F().pofPickedTown;
}

ENGINE_DESCRIBE(Prestige, PopUpWidget)
ENGINE_DESCRIBE(HappyHours, PopUpWidget, ENGINE_FIELD(currentStep_), ENGINE_FIELD(lastStep_))
ENGINE_DESCRIBE(ManagerPopup, PopUpWidget, ENGINE_FIELD(endedTowns_))

bool Prestige::IsUpgradeAvailable() const {
    // The star's cost comes from the manager instance, so without one the answer is no.
    auto* gm = Hollowbean::GameManager::Instance();
    if (!gm) return false;
    const int town = Hollowbean::GameManager::CurrentWorld();
    // Reaching the cost exactly is enough. At level 3 the answer is false whatever the experience.
    return Hollowbean::GameProgress::GetPrestigeLevel(town) < 3 &&
           Hollowbean::GameProgress::GetCafeExperience(town) >= gm->GetPrestigeExperienceLevelCost();
}

bool HappyHours::IsAvailableForNotification() const {
    // Steps count from 0: with a last step of 3, step 2 still has one left and step 3 has none.
    if (currentStep_ >= lastStep_) return false;
    if (Hollowbean::GameManager::CurrentWorld() != 0) return true;
    auto* menu = PopUpManager::GetPopUpObject(PopUpManager::PopUpType::menu);
    auto* controller = menu ? menu->GetComponent<MenuController>() : nullptr;
    // Six seats is the threshold when the menu or its controller cannot be found.
    const int needed = controller ? controller->SeatsToHHNotification() : 6;
    return Hollowbean::GameProgress::GetSeatsLvl(0) >= needed &&
           Hollowbean::GameProgress::IsBoostTutorialFinish();
}

bool ManagerPopup::GetEndedIdleManagersTown(int townId) const {
    return std::find(endedTowns_.begin(), endedTowns_.end(), townId) != endedTowns_.end();
}

void GlobePin::SetValuesOfTown(const std::string& name, bool enoughGems, bool enoughMoney, int moneyPrice,
                               int gemsPrice) {
    townName_ = name;
    enoughGems_ = enoughGems;
    enoughMoney_ = enoughMoney;
    moneyPrice_ = moneyPrice;
    gemsPrice_ = gemsPrice;
}

// The pin's own values are not consulted, so the picked town must be set before this call.
void GlobePin::ShowCityInformation(bool) {
    if (auto* gm = Hollowbean::GameManager::Instance()) gm->ChooseTown(MapCityPopup::PickedTown());
}

// World 1 is entry 0. World 0, or world 6 with five pins, falls outside the list and gives null.
GlobePin* GlobeController::PinOfWorld(int worldId) const {
    const int i = worldId - 1;
    return i >= 0 && i < static_cast<int>(globePinList_.size()) ? globePinList_[i].get() : nullptr;
}
