/*
 * Keeps the player's balances in memory, saves their changes and runs the HUD counters from the
 * old amount to the new one. Town money sits in money_ by currency and gems in gemsAmount_;
 * InitMoney fills both from the save and has to run before they are read or changed. Adding money
 * re-checks which buttons are affordable, while spending it refreshes all prices. Where no town is
 * named, the id -2 is used, and the money counter shows that town's currency.
 */
#include <charconv>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "features/boosts/BoostPopup.h"
#include "features/towns/Achievement.h"
#include "features/towns/GameStatistics.h"
#include "features/towns/WorldsManager.h"
#include "foundation/ClampToInt.h"
#include "foundation/NumberFormatter.h"
#include "foundation/PopUpManager.h"
#include "shell/NoFundsPopUp.h"

namespace Hollowbean {

namespace {

void AddStatistic(Achievement::Type type, float amount) {
    GameStatistics::Set(type, GameStatistics::Get(type) + amount);
}

void ShowAmount(const engine::Handle<engine::ui::Text>& counter, long long amount) {
    if (engine::ui::Text* text = counter.get())
        text->text = NumberFormatter::FormatNumberToDisplay(amount, true);
}

// Takes the shortfall, not the price: a cost of 500 with 350 in hand passes 150. The popup is
// opened first, and its widget is fetched afterwards to be filled.
void OpenNoFunds(NoFundsPopUp::ResourceType type, long long missing) {
    PopUpManager::Open(PopUpManager::PopUpType::noFunds);
    auto* popup = dynamic_cast<NoFundsPopUp*>(PopUpManager::GetPopUpWidget(PopUpManager::PopUpType::noFunds));
    if (popup) popup->SetContent(type, ClampToInt(missing));
}

// A HUD counter runs from one amount to another over `duration` seconds of real time, from the next frame.
engine::Routine EaseCounter(engine::Handle<engine::ui::Text> counter, float duration, long long startAmount,
                            long long targetAmount) {
    co_await engine::NextFrame();
    for (float t = 0; t < duration; t += engine::Time::unscaledDeltaTime()) {
        const float a = static_cast<float>(startAmount);
        // Running from 100 to 200 over 0.5 seconds shows 150 at t = 0.25. A duration of zero never
        // enters the loop, so this division can't be by zero.
        const float shown = a + (static_cast<float>(targetAmount) - a) * (t / duration);
        ShowAmount(counter, static_cast<long long>(shown));
        co_await engine::NextFrame();
    }
    // The loop ends before t / duration reaches 1, and a float can't hold every large amount
    // exactly, so the true target is written last.
    ShowAmount(counter, targetAmount);
}

// The shortest text that reads back as the same float ("1500", "12.5").
std::string FloatText(float v) {
    // Any float in its shortest form fits in 32 characters. to_chars writes no terminator, so the
    // string is built up to the returned end pointer.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void LogNotEnough(float cost) {
    engine::Log::Error("Not enough money. Need: " + FloatText(cost));
}

// A negative price is an unavailable item (-1: nothing left to buy), never a free one.
bool IsPrice(float cost) {
    // NaN fails this comparison too and is refused along with negative prices.
    if (cost >= 0) return true;
    engine::Log::Error("Not a price: " + FloatText(cost));
    return false;
}

}  // namespace

// Turns -2 into -1 before asking the catalogue; other ids pass unchanged. With no catalogue it
// logs an error and answers Dollar, so balance lookups still get a currency.
Currency GameManager::GetCurrencyForWorld(int worldId) const {
    if (!worldsManager_) {
        engine::Log::Error("GetCurrencyForWorld: the game manager has no towns catalogue");
        return Currency::Dollar;
    }
    return worldsManager_->GetWorld(worldId == -2 ? -1 : worldId)->Currency();
}

int GameManager::GetMoney(int worldId) const {
    return GetMoneyCurrency(GetCurrencyForWorld(worldId));
}

int GameManager::GetMoneyCurrency(Currency currency) const {
    // Gems are answered from gemsAmount_, so the Gem entry that InitMoney puts into money_ isn't
    // what callers see.
    if (currency == Currency::Gem) return gemsAmount_;
    const auto it = money_.find(currency);
    return it == money_.end() ? 0 : it->second;
}

int GameManager::GemsAmount() const {
    return gemsAmount_;
}

void GameManager::AddMoney(int amount) {
    AddMoney(amount, GetCurrencyForWorld(-2));
}

void GameManager::AddMoney(int amount, Currency currency) {
    AddStatistic(Achievement::Type::EarnedMoney, static_cast<float>(amount));
    const int old = money_[currency];
    // Widened before adding: 2,147,483,000 + 1,000 is above the int limit of 2,147,483,647 and
    // would overflow as an int.
    const int now = ClampToInt(static_cast<long long>(old) + amount);
    money_[currency] = now;
    GameProgress::SetMoneyAmounts(now, static_cast<int>(currency));
    StopCoroutine(moneyChangeRoutine_);
    moneyChangeRoutine_ = {};
    // Another town's currency isn't on the counter, so adding it starts no easing.
    if (currency == GetCurrencyForWorld(-2)) StartMoneyEasing(AddMoneyDurationTime_, old, now);
    CheckUpgradesAvailability();
    CheckNextWorldAvailability();
}

void GameManager::AddGems(int amount) {
    // Zero and negative amounts are ignored, with no statistic, save or easing.
    if (amount < 1) return;
    AddStatistic(Achievement::Type::EarnedGems, static_cast<float>(amount));
    const int old = gemsAmount_;
    gemsAmount_ = ClampToInt(static_cast<long long>(old) + amount);
    StartGemsEasing(AddMoneyDurationTime_, old, gemsAmount_);
    GameProgress::set_GemsEarned(static_cast<float>(gemsAmount_));
}

bool GameManager::SpendMoney(int amount) {
    return SpendMoney(amount, GetCurrencyForWorld(-2));
}

bool GameManager::SpendMoney(int amount, Currency currency) {
    // An amount below 1 counts as paid: nothing is taken and no prices are refreshed.
    if (amount < 1) return true;
    const int old = money_[currency];
    if (old < amount) {
        OpenNoFunds(NoFundsPopUp::ResourceType::COINS, static_cast<long long>(amount) - old);
        return false;
    }
    const int now = old - amount;  // old >= amount >= 1: no overflow
    money_[currency] = now;
    StopCoroutine(moneyChangeRoutine_);
    moneyChangeRoutine_ = {};
    if (currency == GetCurrencyForWorld(-2)) StartMoneyEasing(SpendMoneyDurationTime_, old, now);
    GameProgress::SetMoneyAmounts(now, static_cast<int>(currency));
    // Runs after money_ has changed, because the button checks inside read the new balance.
    UpdatePrices();
    return true;
}

bool GameManager::SpendGems(int amount) {
    if (gemsAmount_ < amount) {
        // The boost popup is put away before the no-funds popup opens over it.
        if (PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::boost))
            if (auto* boost =
                    dynamic_cast<BoostPopup*>(PopUpManager::GetPopUpWidget(PopUpManager::PopUpType::boost)))
                boost->TemporaryClosingPopup();
        OpenNoFunds(NoFundsPopUp::ResourceType::GEMS, static_cast<long long>(amount) - gemsAmount_);
        return false;
    }
    AddStatistic(Achievement::Type::SpentGems, static_cast<float>(amount));
    const int old = gemsAmount_;
    gemsAmount_ = ClampToInt(static_cast<long long>(old) - amount);
    StartGemsEasing(SpendMoneyDurationTime_, old, gemsAmount_);
    GameProgress::set_GemsEarned(static_cast<float>(gemsAmount_));
    return true;
}

bool GameManager::CheckIfUpgradePossible(const UpgradeAsset* upgrade) const {
    if (!upgrade) {
        engine::Log::Error("CheckIfUpgradePossible: no upgrade given");
        return false;
    }
    const float cost = upgrade->UpgradeCost();
    if (!IsPrice(cost)) return false;
    if (cost <= static_cast<float>(GetMoney(-2))) return true;
    LogNotEnough(cost);
    return false;
}

// The quiet form: a negative or unaffordable price just gives false, with no log line, unlike the
// overload taking an asset.
bool GameManager::CheckIfUpgradePossible(float upgradeCost) const {
    return upgradeCost >= 0 && upgradeCost <= static_cast<float>(GetMoney(-2));
}

bool GameManager::CheckIfPurchasePossible(float fValue, int worldId) const {
    if (!IsPrice(fValue)) return false;
    if (fValue <= static_cast<float>(GetMoney(worldId))) return true;
    LogNotEnough(fValue);
    return false;
}

void GameManager::InitMoney() {
    moneyAmount_ = ClampToInt(GameProgress::MoneyEarned());
    gemsAmount_ = ClampToInt(GameProgress::GemsEarned());
    ShowAmount(GemsAmount_, gemsAmount_);
    money_.clear();
    money_[Currency::Gem] = GameProgress::GetMoneyAmounts(-1);
    if (worldsManager_) {
        const auto worlds = worldsManager_->Worlds();
        // The save numbers balances by town, while money_ is keyed by currency; this loop
        // translates one into the other.
        for (int t = 0; t < static_cast<int>(worlds.size()) && t < 7; ++t)
            money_[worlds[t]->Currency()] = GameProgress::GetMoneyAmounts(t);
    }
    // Has to follow the loop: AddMoney adds to the loaded Dollar balance. Run earlier, it would
    // start from zero and save over the stored amount.
    UpdateMoneyAfterAddingCurrencies();
    UpdateMoneyCounter();
}

void GameManager::UpdateMoneyAfterAddingCurrencies() {
    const float legacy = GameProgress::MoneyEarned();
    if (legacy > 0) {
        AddMoney(ClampToInt(legacy), Currency::Dollar);
        // Zeroed once merged, or the next InitMoney would add the same money again.
        GameProgress::set_MoneyEarned(0);
    }
}

void GameManager::UpdateMoneyCounter() {
    ShowAmount(MoneyAmount_, GetMoney(-2));
}

// Tops the first town's currency up to `amount`: with 1000 asked and 300 in hand it adds 700. The
// flag is set only when a top-up happens, so a player who already has 1000 can still get one
// later.
void GameManager::AddMoneyForCantorTutorial(int amount) {
    if (!worldsManager_ || worldsManager_->Worlds().empty()) return;
    const Currency c = worldsManager_->Worlds().front()->Currency();
    if (engine::PlayerPrefs::GetInt("CantorTutGiven1KMoney", 0) != 0 || GetMoneyCurrency(c) >= 1000) return;
    AddMoney(ClampToInt(static_cast<long long>(amount) - GetMoneyCurrency(c)), c);
    engine::PlayerPrefs::SetInt("CantorTutGiven1KMoney", 1);
}

// ---- counter easing, in real time ----

void GameManager::StartMoneyEasing(float duration, int from, int to) {
    // Stops the previous easing first; two routines running together would write different amounts
    // to the same counter.
    StopCoroutine(moneyChangeRoutine_);
    moneyChangeRoutine_ = StartCoroutine(MoneyChangeRoutine(duration, from, to));
}

void GameManager::StartGemsEasing(float duration, int from, int to) {
    StopCoroutine(gemsChangeRoutine_);
    gemsChangeRoutine_ = StartCoroutine(GemsChangeRoutine(duration, from, to));
}

engine::Routine GameManager::MoneyChangeRoutine(float duration, long long startAmount,
                                                long long targetAmount) {
    return EaseCounter(MoneyAmount_, duration, startAmount, targetAmount);
}

engine::Routine GameManager::GemsChangeRoutine(float duration, int startAmount, int targetAmount) {
    return EaseCounter(GemsAmount_, duration, startAmount, targetAmount);
}

}  // namespace Hollowbean
