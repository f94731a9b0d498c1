/*
 * Prices the upgrades, keeps their HUD buttons in step with the wallet and handles presses on
 * them. The SetNext...Cost methods work out a price and label a button, UpdatePrice stores that
 * price, and the availability checks compare prices with the balance, so prices are refreshed
 * before buttons are switched. A price of -1 means there is nothing to sell. The Evt_ handlers
 * leave the purchase to the coffee bar or the shop and animate the button only after it succeeds.
 */
#include <cmath>
#include <string>

#include "cafe/ChangeShopButton.h"
#include "cafe/CoffeeBar.h"
#include "cafe/CoffeeGenerator.h"
#include "cafe/CoffeeShop.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "cafe/UIUpgradeButton.h"
#include "engine/anim/Animator.h"
#include "features/rewards/TipsController.h"
#include "features/towns/Achievement.h"
#include "features/towns/GameStatistics.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"

namespace Hollowbean {

namespace {
// Looks up a zero-based level in one table: with ten entries, level 9 gives the last entry, and
// level 10 gives it again with returnLast or null without. A negative level or an empty table
// gives null either way.
template <class T>
UpgradeAsset* Pick(const std::vector<engine::AssetRef<T>>& table, int lvl, bool returnLast) {
    if (lvl >= 0 && lvl < static_cast<int>(table.size())) return table[lvl].get();
    // A saved level past the end of its table keeps working with the table's last level.
    if (returnLast && lvl >= 0 && !table.empty()) return table.back().get();
    return nullptr;
}

// A negative price becomes an empty label, so the button doesn't show "-1".
std::string PriceText(int price) {
    return price < 0 ? std::string() : std::to_string(price);
}

void AddStatistic(Achievement::Type type) {
    GameStatistics::Set(type, GameStatistics::Get(type) + 1);
}

// An upgrade button pressed: the tips drop their upgrade hint.
void UnsetTips() {
    if (TipsController* tips = TipsController::Instance()) tips->UnsetUpgrades();
}
}  // namespace

// Seats have no table here: that kind falls to the default branch and gives null, as does a
// missing catalogue. Callers must therefore expect null even for a valid level.
UpgradeAsset* GameManager::GetUpgrade(int lvl, UpgradeType upgradeType, int prestige, bool returnLast) const {
    const Hollowbean::WorldsManager* worlds = WorldsManager();
    if (!worlds) return nullptr;
    const WorldData* data = worlds->GetWorldData(CurrentWorld(), prestige);
    switch (upgradeType) {
        case UpgradeType::waitress:
            return Pick(data->WaitressUpgrades(), lvl, returnLast);
        case UpgradeType::manager:
            return Pick(data->ManagerUpgrades(), lvl, returnLast);
        case UpgradeType::generator:
            return Pick(data->GeneratorUpgrades(), lvl, returnLast);
        case UpgradeType::tapBoost:
            return Pick(data->TapBoostUpgrades(), lvl, returnLast);
        default:
            return nullptr;
    }
}

// Gives -1 when the shop or the catalogue is missing. SetNextSeatCost differs: it treats a missing
// shop as level 0 and still prices the first seat.
float GameManager::GetNextSeatCost() const {
    const CoffeeShop* shop = CurrentCoffeeShop();
    if (!WorldsManager() || !shop) return -1;
    return static_cast<float>(WorldsManager()->GetNextSeatCost(shop->AvailableSeats() + 1));
}

// Asks for the price of the level after the owned one: with 4 seats available it prices seat 5,
// while the button shows level 4. A missing catalogue gives -1 and so a blank price.
int GameManager::SetNextSeatCost() {
    const CoffeeShop* shop = CurrentCoffeeShop();
    const int level = shop ? shop->AvailableSeats() : 0;
    const int price = WorldsManager() ? WorldsManager()->GetNextSeatCost(level + 1) : -1;
    if (UIUpgradeButton* button = SeatPurchase_.get())
        button->SetupButtonParameters(PriceText(price), std::to_string(level));
    return price;
}

int GameManager::SetNextWaitressCost() {
    const CoffeeBar* bar = CoffeeBar_.get();
    const int level = bar ? bar->WaitressLevel() : 0;
    const int price = WorldsManager() ? WorldsManager()->GetNextWaitressCost(level + 1) : -1;
    if (UIUpgradeButton* button = WaitressUpgrade_.get())
        button->SetupButtonParameters(PriceText(price), std::to_string(level));
    return price;
}

// The level comes from the current town's saved progress, whereas the waitress and generator
// levels are asked of the live objects.
int GameManager::SetNextTapBoostCost() {
    const int level = GameProgress::GetTapBoostLvl();
    const int price = WorldsManager() ? WorldsManager()->GetNextTapBoostCost(level + 1) : -1;
    if (UIUpgradeButton* button = ManagerUpgrade_.get())
        button->SetupButtonParameters(PriceText(price), std::to_string(level));
    return price;
}

int GameManager::SetNextGeneratorCost() {
    const Hollowbean::CoffeeGenerator* generator = CoffeeGenerator();
    const int level = generator ? generator->GeneratorLvl() : 0;
    const int price = WorldsManager() ? WorldsManager()->GetNextGeneratorCost(level + 1) : -1;
    if (UIUpgradeButton* button = GeneratorUpgrade_.get())
        button->SetupButtonParameters(PriceText(price), std::to_string(level));
    return price;
}

// The order matters: the checks need fresh prices, and CheckUpgradesAvailability can only switch
// buttons on. Without DeactivateButtons before it, a button that has become too dear after a
// purchase would stay lit.
void GameManager::UpdatePrices() {
    UpdatePrice(UpgradeType::seat);
    UpdatePrice(UpgradeType::waitress);
    UpdatePrice(UpgradeType::tapBoost);
    UpdatePrice(UpgradeType::generator);
    DeactivateButtons();
    CheckUpgradesAvailability();
    CheckNextWorldAvailability();
}

void GameManager::UpdatePrice(UpgradeType upgrade) {
    // The slot is bound before the kind is examined, so nextUpgradePrices_ needs an element for
    // every kind passed in. A kind with no case below keeps its old value.
    int& slot = nextUpgradePrices_[static_cast<int>(upgrade)];
    switch (upgrade) {
        case UpgradeType::seat:
            slot = SetNextSeatCost();
            break;
        case UpgradeType::waitress:
            slot = SetNextWaitressCost();
            break;
        case UpgradeType::tapBoost:
            slot = SetNextTapBoostCost();
            break;
        case UpgradeType::generator:
            slot = SetNextGeneratorCost();
            break;
        default:
            break;
    }
}

void GameManager::DeactivateButtons() {
    for (UIUpgradeButton* button :
         {SeatPurchase_.get(), WaitressUpgrade_.get(), ManagerUpgrade_.get(), GeneratorUpgrade_.get()})
        if (button) button->SetActivityButton(false);
}

namespace {
// The button of a kind: the manager kind has none (ManagerUpgrade_ buys the tap boost).
UIUpgradeButton* ButtonOf(const GameManager& gm, UpgradeType kind) {
    switch (kind) {
        case UpgradeType::seat:
            return gm.SeatPurchase_.get();
        case UpgradeType::waitress:
            return gm.WaitressUpgrade_.get();
        case UpgradeType::generator:
            return gm.GeneratorUpgrade_.get();
        case UpgradeType::tapBoost:
            return gm.ManagerUpgrade_.get();
        default:
            return nullptr;
    }
}
}  // namespace

// Leaves unaffordable buttons as they are. AddMoney can call it alone because a larger balance
// only adds affordable upgrades; after spending, UpdatePrices has to clear the buttons first.
void GameManager::CheckUpgradesAvailability() {
    const int money = GetMoney(-2);
    for (UpgradeType kind :
         {UpgradeType::seat, UpgradeType::waitress, UpgradeType::generator, UpgradeType::tapBoost}) {
        const int price = NextUpgradePrice(kind);
        // An exact match is enough: a price of 300 with 300 in hand lights the button. Negative
        // prices are skipped, otherwise -1 would pass as affordable.
        if (price >= 0 && price <= money)
            if (UIUpgradeButton* button = ButtonOf(*this, kind)) button->SetActivityButton(true);
    }
}

// Sets one button both on and off, unlike CheckUpgradesAvailability. With a price of -1 the button
// keeps its present state.
void GameManager::CheckUpgradeAvailability(UpgradeType upgrade) {
    const int price = NextUpgradePrice(upgrade);
    UIUpgradeButton* button = ButtonOf(*this, upgrade);
    if (price == -1 || !button) return;
    button->SetActivityButton(price <= GetMoney(-2));
}

// Lays out both town-change buttons for the current town. In town 0 the previous button is hidden,
// since 0 - 1 is negative; in the last town of the catalogue the next button is hidden.
void GameManager::SetNextWorldButtonPrice() {
    const Hollowbean::WorldsManager* worlds = WorldsManager();
    if (ChangeShopButton* previous = ChangeShopButtonPrevious_.get())
        previous->gameObject()->SetActive(CurrentWorld() - 1 >= 0);
    const int next = CurrentWorld() + 1;
    ChangeShopButton* button = ChangeShopButtonNext_.get();
    nextWorldShown_ = worlds && next < static_cast<int>(worlds->Worlds().size());
    // Cleared before the branches, so a locked next town stays inactive until
    // CheckNextWorldAvailability has compared its price with the balance.
    nextWorldActive_ = false;
    if (!nextWorldShown_) {
        if (button) button->gameObject()->SetActive(false);
        return;
    }
    if (GameProgress::IsCafeUnlocked(next)) {
        nextWorldActive_ = true;
        if (button) button->EnableButton();
    } else if (button) {
        button->SetPrice(static_cast<float>(worlds->GetWorldData(next, -1)->WorldPrice()));
    }
    if (button) button->SetActive();
}

// Returns early for an unlocked next town, which keeps the active state SetNextWorldButtonPrice
// gave it; comparing prices there could switch off a town already paid for.
void GameManager::CheckNextWorldAvailability() {
    const Hollowbean::WorldsManager* worlds = WorldsManager();
    const int next = CurrentWorld() + 1;
    if (!worlds || next >= static_cast<int>(worlds->Worlds().size()) || GameProgress::IsCafeUnlocked(next))
        return;
    const int price = worlds->GetWorldData(next, -1)->WorldPrice();
    // Paid in the next town's own currency; an equal balance is not yet enough.
    nextWorldActive_ = price < GetMoney(next);
    if (ChangeShopButton* button = ChangeShopButtonNext_.get()) {
        if (nextWorldActive_)
            button->SetActive();
        else
            button->SetInactive();
    }
}

// The upgrade hint goes away on the press itself, even if the purchase then fails. The animation
// and the statistic wait for Upgrade to return true, so a refused press isn't counted.
void GameManager::Evt_UpgradeWaitress() {
    UnsetTips();
    CoffeeBar* bar = CoffeeBar_.get();
    if (!bar || !bar->Upgrade(UpgradeType::waitress)) return;
    if (WaitressUpgrade_) WaitressUpgrade_->ButtonPressedAnimation();
    AddStatistic(Achievement::Type::HiredWaitresses);
}

void GameManager::Evt_UpgradeGenerator() {
    UnsetTips();
    CoffeeBar* bar = CoffeeBar_.get();
    if (!bar || !bar->Upgrade(UpgradeType::generator)) return;
    if (GeneratorUpgrade_) GeneratorUpgrade_->ButtonPressedAnimation();
    AddStatistic(Achievement::Type::BoughtCups);
}

void GameManager::Evt_UpgradeTapBoost() {
    UnsetTips();
    CoffeeBar* bar = CoffeeBar_.get();
    if (!bar || !bar->Upgrade(UpgradeType::tapBoost)) return;
    if (ManagerUpgrade_) ManagerUpgrade_->ButtonPressedAnimation();
    AddStatistic(Achievement::Type::UpgradedCoffeeMakers);
    if (engine::Animator* animator = UpgradeAnimator_.get()) animator->SetTrigger("UpgradeManagerAction");
}

// Animates the same button as the tap boost, but leaves the tips alone and counts no statistic.
void GameManager::Evt_UpgradeManager() {
    CoffeeBar* bar = CoffeeBar_.get();
    if (!bar || !bar->Upgrade(UpgradeType::manager)) return;
    if (ManagerUpgrade_) ManagerUpgrade_->ButtonPressedAnimation();
}

void GameManager::Evt_BuyNextSeat() {
    UnsetTips();
    CoffeeShop* shop = CurrentCoffeeShop();
    if (!shop || !shop->BuyNextSeat()) return;
    if (SeatPurchase_) SeatPurchase_->ButtonPressedAnimation();
    AddStatistic(Achievement::Type::BoughtSeats);
}

// Returns a hint code for the current town, or 0 when no rule fits. The rules run in order and the
// first match wins, so moving one changes the advice.
int GameManager::CheckMostProfitableUpgrade() const {
    const float s = static_cast<float>(GameProgress::GetSeatsLvl());
    const float g = static_cast<float>(GameProgress::GetGeneratorLvl());
    const float w = static_cast<float>(GameProgress::GetWaitressLvl());
    const int t = GameProgress::GetTapBoostLvl();
    // A missing button counts as an upgrade that can't be bought.
    auto can = [](const engine::Handle<UIUpgradeButton>& b) { return b && b->CanUpgradeNow(); };
    // Cups may lead waitresses by two to one at most: with 10 seats, 6 cups and 3 waitresses, 6 *
    // 0.5 = 3 still passes. With 2 waitresses it fails, and the next rule suggests a waitress
    // because 2 is below 10 * 0.5.
    if (g < s && can(GeneratorUpgrade_) && g * 0.5f <= w) return 2;  // UpgradeCups
    if (can(WaitressUpgrade_) && w < s * 0.5f) return 4;             // UpgradeWaitress
    // A tap-boost table of one level would divide by zero: then seats are never held back by it.
    const int ratio =
        tapBoostsUpgradesLength_ > 0 ? seatsUpgradesLength_ / tapBoostsUpgradesLength_ : seatsUpgradesLength_;
    // The ratio is a whole-number division: 100 seat levels over 30 tap-boost levels gives 3, so
    // tap boost 4 allows the hint up to seat level 12. If the tap-boost table is the longer one,
    // the ratio is 0 and only seat level 0 passes.
    if (can(SeatPurchase_) && s <= static_cast<float>(t * ratio)) return 1;  // UpgradeSeats
    if (can(ManagerUpgrade_)) return 3;                                      // UpgradePot
    return 0;
}

}  // namespace Hollowbean
