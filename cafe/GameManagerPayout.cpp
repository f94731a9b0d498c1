// The coffee price in effect, the pay-out of a collected pile, and the experience and fame it earns.
#include <algorithm>
#include <cmath>

#include "cafe/CoffeeShop.h"
#include "cafe/Feedback.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "features/boosts/RP_BoostsForAds.h"
#include "features/towns/WorldsManager.h"
#include "foundation/ClampToInt.h"
#include "shell/AudioManager.h"

namespace Hollowbean {

namespace {

struct PayoutStatics {
    engine::EventList onPrestigeValuesChange;
    engine::EventList onFameValuesChange;
};
PayoutStatics& P() {
    return engine::ProcessState::Get<PayoutStatics>();
}

// The nearest integer, halves to even (nearbyint in the default rounding mode).
int RoundHalfEven(float v) {
    return ClampToInt(std::nearbyint(v));
}

}  // namespace

// ---- the coffee price ----

int GameManager::CoffePrice() const {
    const float product = ProfitModifier() * static_cast<float>(CoffeeShop::GetCoffeePrice(-1)) *
                          static_cast<float>(RP_BoostsForAds::BOOST_FOR_AD_MULTIPLIER());
    return RoundHalfEven(product);
}

// ---- experience and fame ----

engine::EventList& GameManager::OnPrestigeValuesChange() {
    return P().onPrestigeValuesChange;
}
engine::EventList& GameManager::OnFameValuesChange() {
    return P().onFameValuesChange;
}

void GameManager::AddPrestigeExp() {
    const int town = CurrentWorld();
    GameProgress::SetCafeExperience(GameProgress::GetCafeExperience(town) + 1, town);
    OnPrestigeValuesChange().Invoke();
}

void GameManager::AddFame() {
    fameExp() += fameMultiplier();
    GameProgress::SetCafeFame(fameExp());  // every like reaches the frame's commit
    OnFameValuesChange().Invoke();
}

int GameManager::GetPrestigeExperienceLevelCost() const {
    if (!worldsManager_) {
        engine::Log::Error("GetPrestigeExperienceLevelCost: the game manager has no towns catalogue");
        return -1;
    }
    return worldsManager_->GetPrestigeExperienceCost(GameProgress::GetPrestigeLevel(CurrentWorld()));
}

// ---- pay-out of a collected pile ----

void GameManager::TablePaid(int amount, glm::vec3 tablePosition, int gems, bool isMoney) {
    if (isMoney) StartCoroutine(ShowTablePaidMoney(amount, tablePosition, true));
    ShowGemsFlyAway(gems, tablePosition + glm::vec3(0, -1.5f, 0));
    AddGems(gems);
    AddPrestigeExp();
    AddFame();
}

void GameManager::ShowPaidCoins(int amount, glm::vec3 position) {
    StartCoroutine(ShowTablePaidMoney(amount, position, false));
}

// With `credit` each chunk reaches the wallet as its coin flies.
engine::Routine GameManager::ShowTablePaidMoney(int amount, glm::vec3 tablePosition, bool credit) {
    // A scene curve that reaches below one chunk would divide by zero: one chunk then.
    const int chunks =
        std::max(1, RoundHalfEven(TablleMoneyToCoinsCurve_.Evaluate(static_cast<float>(amount))));
    const int per = amount / chunks;
    ShowMoneyParticles(tablePosition + glm::vec3(0, 2, 0));
    ShowMoneyFloater(static_cast<float>(amount), tablePosition + glm::vec3(0, 3, 0), ImpressionType::positive,
                     true);
    int remaining = amount;
    for (int i = 0; i < chunks; ++i) {
        if (credit) AddMoney(per);
        if (GameProgress::GetSoundsSettings())
            Hollowbean::AudioManager::PlaySoundsNoMatterWhat(AudioClips::MoneyAcquiredSound());
        ShowMoneyFly(static_cast<float>(per), tablePosition + glm::vec3(0, 1.5f, 0), true, 0,
                     MONEY_FLY_POOLING_ID);
        remaining -= per;
        // The first coin follows at once, later ones faster.
        co_await engine::WaitForSeconds(i == 0 ? 0.01f : 0.01f / static_cast<float>(i) + 0.01f);
    }
    if (credit && remaining > 0) AddMoney(remaining);
}

}  // namespace Hollowbean
