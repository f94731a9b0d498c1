/*
 * Sets the price of a coffee, gathers payments on a table's pile and credits the pile to the
 * player once it is collected. CustomerPaid takes the price from GameManager::CoffePrice and adds
 * to the pile, and PickupMoney later hands the totals to GameManager::TablePaid. Gems, experience
 * and fame are credited there directly, while the money arrives in portions from a coroutine, in
 * step with the flying coins. Listeners learn of new experience and fame through two event lists
 * kept in the process state.
 */
#include <climits>
#include <cmath>

#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeTable.h"
#include "cafe/Feedback.h"
#include "cafe/FloorAnimator.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/ProcessState.h"
#include "engine/render/SpriteRenderer.h"
#include "features/boosts/RP_BoostsForAds.h"
#include "features/towns/Achievement.h"
#include "features/towns/GameStatistics.h"
#include "features/towns/WorldsManager.h"
#include "foundation/CloudServicesManager.h"
#include "foundation/NumberFormatter.h"
#include "shell/AudioManager.h"

namespace Hollowbean {

namespace {

// The accessors below return references into this one struct, so those who listen and those who
// invoke must get the same instance from P.
struct PayoutStatics {
    engine::EventList onPrestigeValuesChange;
    engine::EventList onFameValuesChange;
};
PayoutStatics& P() {
    return engine::ProcessState::Get<PayoutStatics>();
}

// Converting NaN or an out-of-range double to int is undefined in C++, so these cases are settled
// before the cast. 3e9 becomes INT_MAX, NaN becomes 0, and 2.9 is cut to 2.
int ClampToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
}

// The nearest integer, halves to even (nearbyint in the default rounding mode).
int RoundHalfEven(float v) {
    // Both 2.5 and 1.5 give 2, while 3.5 gives 4.
    return ClampToInt(std::nearbyint(v));
}

void ShowPileLabel(engine::TextLabel* label, int amount) {
    if (label) label->text = amount <= 0 ? "" : NumberFormatter::FormatNumberToDisplay(amount, true);
}

}  // namespace

// ---- the coffee price ----

int CoffeeShop::GetCoffeePrice(int TownIndex) {
    GameManager* gm = GameManager::Instance();
    // Without a game manager or a towns catalogue a coffee costs 5.
    if (!gm || !gm->WorldsManager()) return 5;
    return gm->WorldsManager()->GetWorldData(TownIndex, -1)->CoffePrice();
}

int CoffeeShop::CoffeePrice() const {
    return GetCoffeePrice(-1);
}

// Multiplies the town's price by both boosts and rounds only once, at the end. A price of 5 with
// boosts of 1.5 and 1 makes 7.5 and is charged as 8; a price of 3 makes 4.5 and is charged as 4.
int GameManager::CoffePrice() const {
    const float product = profitsMultiplierFromBoost_ * static_cast<float>(CoffeeShop::GetCoffeePrice(-1)) *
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
    // The town is read once, so the experience is read from and written back to the same town.
    const int town = CurrentWorld();
    GameProgress::SetCafeExperience(GameProgress::GetCafeExperience(town) + 1, town);
    // Listeners are told after the new value is stored, so they can read it back.
    OnPrestigeValuesChange().Invoke();
}

void GameManager::AddFame() {
    fameExp() += fameMultiplier();
    OnFameValuesChange().Invoke();
}

// Returns the cost for the current town's prestige level, or -1 without a catalogue, so callers
// must not take the result for a cost unchecked.
int GameManager::GetPrestigeExperienceLevelCost() const {
    if (!worldsManager_) {
        engine::Log::Error("GetPrestigeExperienceLevelCost: the game manager has no towns catalogue");
        return -1;
    }
    return worldsManager_->GetPrestigeExperienceCost(GameProgress::GetPrestigeLevel(CurrentWorld()));
}

// ---- pay-out of a collected pile ----

void GameManager::TablePaid(int amount, glm::vec3 tablePosition, int gems, bool isMoney) {
    // The money is credited inside this coroutine, so with isMoney false the amount is neither
    // shown nor added.
    if (isMoney) StartCoroutine(ShowTablePaidMoney(amount, tablePosition));
    ShowGemsFlyAway(gems, tablePosition + glm::vec3(0, -1.5f, 0));
    AddGems(gems);
    // Collecting gives one experience step and one fame step of its own, whatever the size of the
    // pile, on top of those from each ordinary customer.
    AddPrestigeExp();
    AddFame();
}

// Credits the amount in as many portions as the curve gives for it. The parameters are taken by
// value, so they stay valid across the waits even though PickupMoney clears the pile meanwhile.
engine::Routine GameManager::ShowTablePaidMoney(int amount, glm::vec3 tablePosition) {
    // A scene curve that reaches below one chunk would divide by zero: one chunk then.
    const int chunks =
        std::max(1, RoundHalfEven(TablleMoneyToCoinsCurve_.Evaluate(static_cast<float>(amount))));
    // Integer division leaves a rest: 103 in 10 portions gives 10 each and leaves 3. If there are
    // more portions than coins, each one is 0 and the whole amount is left for the end.
    const int per = amount / chunks;
    ShowMoneyParticles(tablePosition + glm::vec3(0, 2, 0));
    ShowMoneyFloater(static_cast<float>(amount), tablePosition + glm::vec3(0, 3, 0), ImpressionType::positive,
                     true);
    int remaining = amount;
    // The waits after the first three portions are 0.01, 0.02 and 0.015 seconds, and later ones
    // shrink towards 0.01.
    for (int i = 0; i < chunks; ++i) {
        AddMoney(per);
        if (GameProgress::GetSoundsSettings())
            Hollowbean::AudioManager::PlaySoundsNoMatterWhat(AudioClips::MoneyAcquiredSound());
        ShowMoneyFly(static_cast<float>(per), tablePosition + glm::vec3(0, 1.5f, 0), true, 0,
                     MONEY_FLY_POOLING_ID);
        remaining -= per;
        // The first coin follows at once, later ones faster.
        co_await engine::WaitForSeconds(i == 0 ? 0.01f : 0.01f / static_cast<float>(i) + 0.01f);
    }
    // Pays the rest of the division, so the portions add up to exactly the collected amount.
    if (remaining > 0) AddMoney(remaining);
}

// ---- the table's pile ----

void CoffeeTable::CustomerPaid(bool isVip) {
    GameManager* gm = GameManager::Instance();
    if (gm) gm->CountServedCustomer();
    GameStatistics::Set(Achievement::Type::ServedCustomers,
                        GameStatistics::Get(Achievement::Type::ServedCustomers) + 1);
    // Has to come before the pile is redrawn: on the third payment AddMoney then shows three coin
    // stacks, if the pile has that many.
    transactionsNumber_ += 1;
    const int price = gm ? gm->CoffePrice() : CoffeeShop::GetCoffeePrice(-1);
    if (isVip) {
        const int gems = ClampToInt(CloudServicesManager::GetConfigValue("VipGemRate").DoubleValue());
        // The clamp cuts off fractions, so a multiplier of 2.5 on a price of 5 leaves 12 on the
        // table.
        const int money =
            ClampToInt(CloudServicesManager::GetConfigValue("VipMoneyMultiplier").DoubleValue() *
                       static_cast<double>(price));
        AddGems(gems);
        AddMoney(money);
        // Later VIPs on the same pile add to it without restarting the particles.
        if (!isVip_) {
            isVip_ = true;
            if (engine::GameObject* glow = vipEffect_.get()) {
                glow->SetActive(true);
                if (auto* particles = glow->GetComponent<engine::ParticleSystem>()) particles->Play();
            }
        }
        return;
    }
    // An ordinary customer earns experience and fame at the moment of paying, whether or not the
    // pile is ever collected.
    AddMoney(price);
    if (gm) {
        gm->AddPrestigeExp();
        gm->AddFame();
        gm->ShowLikeFly(transform().position(), true, 0.2f, GameManager::LIKE_FLY_POOLING_ID);
    }
}

void CoffeeTable::AddMoney(int amount) {
    // Adding 500,000,000 to 2,000,000,000 stops at INT_MAX and doesn't wrap round to a negative
    // sum.
    moneyAmount_ = ClampToInt(static_cast<double>(moneyAmount_) + amount);
    if (engine::Animator* pile = MoneyAnimator_.get()) {
        AnimFloat(pile, "amount", static_cast<float>(transactionsNumber_));
        AnimTrigger(pile, "Happy");
    }
    // One coin stack per payment waiting, as many as the pile has.
    for (int i = 0; i < static_cast<int>(MoneyStacks_.size()); ++i)
        if (engine::SpriteRenderer* stack = MoneyStacks_[i].get())
            stack->set_enabled(moneyAmount_ > 0 && i < std::max(1, transactionsNumber_));
    ShowPileLabel(MoneyValue_.get(), moneyAmount_);
    // Adding money also brings the gem sprites in line with the gem total, which hides them while
    // there are no gems.
    HideShowGems(gemsAmount_ != 0);
}

void CoffeeTable::AddGems(int amount) {
    gemsAmount_ = ClampToInt(static_cast<double>(gemsAmount_) + amount);
    if (engine::Animator* pile = GemsAnimator_.get()) {
        AnimFloat(pile, "amount", static_cast<float>(transactionsNumber_));
        if (gameObject()->activeInHierarchy()) StartCoroutine(GemsHappyLater());
    }
    ShowPileLabel(GemsValue_.get(), gemsAmount_);
    HideShowGems(gemsAmount_ != 0);
}

engine::Routine CoffeeTable::GemsHappyLater() {
    co_await engine::WaitForSeconds(0.1f);
    // The animator is fetched again after the wait, not carried over it.
    AnimTrigger(GemsAnimator_.get(), "Happy");
}

void CoffeeTable::HideShowGems(bool state) {
    engine::Animator* pile = GemsAnimator_.get();
    if (!pile) return;
    const auto sprites = pile->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
    // Returns early when the state already fits, so the repeated calls from AddMoney, AddGems and
    // PickupMoney don't set every sprite again.
    if (sprites.empty() || !sprites.front() || sprites.front()->enabled() == state) return;
    for (engine::SpriteRenderer* s : sprites) s->set_enabled(state);
}

bool CoffeeTable::PickupMoney() {
    if (moneyAmount_ == 0) return false;  // gems alone wait for the next paying customer
    AnimTrigger(Animator_.get(), "Happy");
    AnimTrigger(MoneyAnimator_.get(), "Happy");
    if (engine::Animator* gems = GemsAnimator_.get()) {
        AnimTrigger(gems, "Happy");
        StartCoroutine(GemsHappyLater());
    }
    for (int i = 0; i < static_cast<int>(TableSpaces_.size()); ++i)
        if (TableSpace* seat = TableSpaces_[i].get()) seat->Happy(i);
    transactionsNumber_ = 0;
    // Both totals are passed as copies here, ahead of the clearing below.
    if (GameManager* gm = GameManager::Instance())
        gm->TablePaid(moneyAmount_, transform().position(), gemsAmount_, true);
    // Adding the negative total brings the money to zero and hides the coin stacks and the label
    // along the way.
    AddMoney(-moneyAmount_);
    if (gemsAmount_ > 0) AddGems(-gemsAmount_);
    // Listeners are called when money and gems already stand at zero, but before the VIP flag is
    // cleared.
    OnMoneyClaimed_.Invoke();
    HideShowGems(gemsAmount_ != 0);
    if (isVip_) {
        isVip_ = false;
        if (engine::GameObject* glow = vipEffect_.get())
            if (auto* particles = glow->GetComponent<engine::ParticleSystem>()) particles->Stop();
    }
    return true;
}

}  // namespace Hollowbean
