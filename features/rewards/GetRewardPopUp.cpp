/*
 * Queues rewards, shows the first and pays it when the screen hides. Give adds to a process-wide
 * queue and opens the popup; Show displays the head and starts an automatic claim; Hide runs
 * FlyReward, which credits the head, removes it and opens the screen again for the next. The store
 * mirrors the queue: the head sits in GameProgress keys and the rest in a JSON list, so both have
 * to be rewritten when the head changes. FlyReward is the one place here that starts a payment.
 */
#include "features/rewards/GetRewardPopUp.h"

#include <deque>
#include <nlohmann/json.hpp>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/NumberFormatter.h"

ENGINE_DESCRIBE(GetRewardPopUp, PopUpWidget, ENGINE_FIELD(ClaimButton_), ENGINE_FIELD(TextInterstitial_),
                ENGINE_FIELD(TextCantor_), ENGINE_FIELD(GemsOnlyContainer_), ENGINE_FIELD(GemsOnlyText_Gems_),
                ENGINE_FIELD(GemsOnlyFloater_Gems_), ENGINE_FIELD(MoneyOnlyContainer_),
                ENGINE_FIELD(MoneyOnlyText_Money_), ENGINE_FIELD(MoneyOnlyFloater_Money_),
                ENGINE_FIELD(MoneyGemsContainer_), ENGINE_FIELD(MoneyGemsText_Money_),
                ENGINE_FIELD(MoneyGemsText_Gems_), ENGINE_FIELD(MoneyGemsFloater_Money_),
                ENGINE_FIELD(MoneyGemsFloater_Gems_))

using Hollowbean::Currency;
using Hollowbean::GameManager;
using Hollowbean::GameProgress;

namespace {
// The currency counts when currencyDefined is set; otherwise the money is paid in the town's own.
struct Reward {
    int money = 0;
    int gems = 0;
    int mode = 0;
    int currency = 0;
    bool currencyDefined = false;
};
// The reward on the screen first; kept across scene loads.
struct RewardStatics {
    std::deque<Reward> rewards;
};
std::deque<Reward>& Rewards() {
    return engine::ProcessState::Get<RewardStatics>().rewards;
}

constexpr int kCurrencies = 8;

nlohmann::json ToJson(const Reward& r) {
    nlohmann::json j = {{"money", r.money}, {"gems", r.gems}, {"mode", r.mode}};
    // The key's presence is what ReadQueue turns back into currencyDefined, so it is left out
    // rather than written as 0.
    if (r.currencyDefined) j["currency"] = r.currency;
    return j;
}

// The rewards waiting behind the one on the screen, as stored.
void StoreQueue() {
    const auto& rewards = Rewards();
    // Deleting the key keeps a start from bringing back a reward that has since moved to the head.
    if (rewards.size() <= 1) {
        engine::PlayerPrefs::DeleteKey(GetRewardPopUp::RewardQueueKey);
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    // The head has its own keys: of rewards A, B and C, this stores B and C.
    for (size_t i = 1; i < rewards.size(); ++i) list.push_back(ToJson(rewards[i]));
    engine::PlayerPrefs::SetString(GetRewardPopUp::RewardQueueKey, list.dump());
}

// The stored queue; a damaged entry is dropped with a line, never credited.
std::vector<Reward> ReadQueue() {
    std::vector<Reward> out;
    const std::string text = engine::PlayerPrefs::GetString(GetRewardPopUp::RewardQueueKey, "");
    if (text.empty()) return out;
    // Parsing without exceptions: malformed text gives a discarded value, which fails the array
    // test below.
    const auto list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) {
        engine::Log::Warning("The stored reward queue could not be read; it is dropped");
        return out;
    }
    for (const auto& j : list) {
        // A missing key, an entry that is not an object or a number such as 12.5 reads as 0.
        const auto number = [&j](const char* key) -> int {
            const auto it = j.is_object() ? j.find(key) : j.end();
            return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
        };
        Reward r{std::max(0, number("money")), std::max(0, number("gems")), number("mode"),
                 number("currency"), j.is_object() && j.contains("currency")};
        // Entries worth nothing after the clamp are left out, so a reward in the queue has money
        // or gems.
        if (r.money > 0 || r.gems > 0) out.push_back(r);
    }
    return out;
}

// The head reward's keys, as the start reads them.
void StoreHead(const Reward& r) {
    GameProgress::SetRewardMoneyToClaim(r.money);
    GameProgress::SetRewardGemsToClaim(r.gems);
    GameProgress::SetRewardModeToClaim(r.mode);
    // Without the reset, a currency left by the reward before it could apply to this one.
    if (r.currencyDefined)
        GameProgress::SetRewardCurrency(static_cast<Currency>(r.currency));
    else
        GameProgress::ResetRewardCurrency();
}

// The currency key is cleared together with the money key, since it describes that money.
void CreditMoney(GameManager& gm, const Reward& r) {
    if (r.currencyDefined) {
        gm.AddMoney(r.money, static_cast<Currency>(r.currency));
        GameProgress::ResetRewardCurrency();
    } else {
        gm.AddMoney(r.money);
    }
    GameProgress::ResetRewardMoneyToClaim();
}

void SetActive(const engine::Handle<engine::GameObject>& h, bool on) {
    if (engine::GameObject* go = h.get()) go->SetActive(on);
}
void SetText(const engine::Handle<engine::ui::Text>& h, int amount) {
    if (engine::ui::Text* t = h.get())
        t->text = NumberFormatter::FormatNumberToDisplay(static_cast<long long>(amount), true);
}
}  // namespace

void GetRewardPopUp::GiveReward(int moneyValue, int gemsValue, int mode, bool loadAgain) {
    Give(moneyValue, gemsValue, mode, 0, false, loadAgain);
}

// Takes the currency second and the gems third, unlike the overload above.
void GetRewardPopUp::GiveReward(int moneyValue, int moneyCurrency, int gemsValue, int mode, bool loadAgain) {
    Give(moneyValue, gemsValue, mode, moneyCurrency, true, loadAgain);
}

void GetRewardPopUp::Give(int moneyValue, int gemsValue, int mode, int currency, bool currencyDefined,
                          bool loadAgain) {
    // At a start this also skips the stored queue; StoreHead keeps an amount in the head's keys
    // while others wait behind it.
    if (moneyValue == 0 && gemsValue == 0) return;
    if (currencyDefined && (currency < 0 || currency >= kCurrencies)) {
        engine::Log::Warning("A reward in currency " + std::to_string(currency) +
                             ", which does not exist, is paid in the town's own");
        currencyDefined = false;
    }
    // A negative amount takes nothing away.
    Reward r{std::max(0, moneyValue), std::max(0, gemsValue), mode, currency, currencyDefined};
    auto& rewards = Rewards();
    if (loadAgain) {
        // At a start: the stored reward and those stored behind it, unless this run holds them
        // already (a town change while they waited).
        if (rewards.empty()) {
            // Head first, then the queue, which restores the order they were given in.
            if (r.money > 0 || r.gems > 0) rewards.push_back(r);
            for (const Reward& q : ReadQueue()) rewards.push_back(q);
        }
    } else if (r.money > 0 || r.gems > 0) {
        // The reward goes to the store before the screen opens, so one not yet claimed is found
        // again at the next start. A first reward fills the head's keys; a later one changes just
        // the stored queue.
        rewards.push_back(r);
        if (rewards.size() == 1) {
            // The keys as they always were: the start finds the reward here.
            GameProgress::SetRewardMoneyToClaim(moneyValue);
            GameProgress::SetRewardGemsToClaim(gemsValue);
            GameProgress::SetRewardModeToClaim(mode);
            if (currencyDefined) GameProgress::SetRewardCurrency(static_cast<Currency>(currency));
        } else {
            StoreQueue();
        }
    }
    // Reached with an empty queue when, for example, the amounts were -5 and 0.
    if (rewards.empty()) return;
    PopUpManager::Open(PopUpManager::PopUpType::ShowReward);
}

int GetRewardPopUp::money() {
    return Rewards().empty() ? 0 : Rewards().front().money;
}
int GetRewardPopUp::gems() {
    return Rewards().empty() ? 0 : Rewards().front().gems;
}
int GetRewardPopUp::queued() {
    return Rewards().empty() ? 0 : static_cast<int>(Rewards().size()) - 1;
}

void GetRewardPopUp::Show() {
    const int m = money(), g = gems();
    // One container at most is shown, chosen by which amounts are positive; 0 and 0 hide all
    // three.
    SetActive(GemsOnlyContainer_, g > 0 && m == 0);
    SetActive(MoneyOnlyContainer_, m > 0 && g == 0);
    SetActive(MoneyGemsContainer_, m > 0 && g > 0);
    if (g > 0 && m == 0) SetText(GemsOnlyText_Gems_, g);
    if (m > 0 && g == 0) SetText(MoneyOnlyText_Money_, m);
    if (m > 0 && g > 0) {
        SetText(MoneyGemsText_Money_, m);
        SetText(MoneyGemsText_Gems_, g);
    }
    if (!Rewards().empty()) {
        // A mode other than the two below leaves both texts as they were.
        const int mode = Rewards().front().mode;
        if (mode == static_cast<int>(Mode::Interstitial)) {
            SetActive(TextInterstitial_, true);
            SetActive(TextCantor_, false);
        } else if (mode == static_cast<int>(Mode::Exchange)) {
            SetActive(TextInterstitial_, false);
            SetActive(TextCantor_, true);
        }
    }
    if (ClaimButton_) ClaimButton_->interactable = true;
    // Cleared before the new wait starts, or AutoClaim would take this showing as claimed.
    rewardIsFlying_ = false;
    PopUpWidget::Show();
    if (Rewards().empty()) {
        // Shown again after its reward was paid (a screen put in front of it hid it): nothing
        // is left to claim, so it goes.
        StartCoroutine(CloseEmpty());
        return;
    }
    // Numbers the showing: if the screen opens again during wait 1, wait 2 starts and wait 1 ends
    // on finding shows_ at 2.
    StartCoroutine(AutoClaim(++shows_));
}

// The frame's delay lets Show finish before the popup is closed.
engine::Routine GetRewardPopUp::CloseEmpty() {
    co_await engine::NextFrame();
    PopUpManager::ClosePopUp(type_);
}

engine::Routine GetRewardPopUp::AutoClaim(int show) {
    co_await engine::WaitForSeconds(PopUpManager::AutoClaimTime());
    // Claimed by hand, or this is an earlier showing's wait.
    if (rewardIsFlying_ || show != shows_) co_return;
    if (ClaimButton_) ClaimButton_->interactable = false;
    PopUpWidget::Close();
}

// Hiding is what pays. A screen that is not active is just hidden, and its reward stays at the
// head of the queue.
void GetRewardPopUp::Hide() {
    // The screen stays up while the reward flies, then hides itself.
    if (!gameObject()->activeInHierarchy()) return PopUpWidget::Hide();
    StartCoroutine(FlyReward());
}

glm::vec3 GetRewardPopUp::PositionOf(const engine::Handle<engine::GameObject>& floater) const {
    const engine::GameObject* go = floater.get();
    return (go ? go : gameObject())->transform().position();
}

engine::Routine GetRewardPopUp::FlyReward() {
    if (ClaimButton_) ClaimButton_->interactable = false;
    // Tells an AutoClaim still waiting that this reward has been taken.
    rewardIsFlying_ = true;
    auto& rewards = Rewards();
    GameManager* gm = GameManager::Instance();
    // Without a game manager there is no wallet to credit, so the reward stays queued instead of
    // being lost.
    if (rewards.empty() || !gm) {
        PopUpWidget::Hide();
        co_return;
    }
    // Paid once: the reward leaves the queue as it is credited, so no later hide pays it again.
    const Reward r = rewards.front();
    rewards.pop_front();
    if (r.gems > 0) {
        gm->AddGems(r.gems);
        GameProgress::ResetRewardGemsToClaim();
    }
    if (r.money > 0) CreditMoney(*gm, r);
    GameProgress::ResetRewardModeToClaim();
    // Has to follow the resets above, which would otherwise wipe the next reward's keys. With A
    // paid and B and C left, the keys hold B and the stored list C.
    if (!rewards.empty()) {
        // The next reward takes the keys a start reads.
        StoreHead(rewards.front());
        StoreQueue();
    }
    if (r.gems > 0 && r.money == 0) gm->FlyGems(r.gems, kFlightSeconds, PositionOf(GemsOnlyFloater_Gems_));
    if (r.money > 0 && r.gems == 0)
        gm->FlyMoney(r.money, kFlightSeconds, PositionOf(MoneyOnlyFloater_Money_));
    if (r.money > 0 && r.gems > 0) {
        gm->FlyMoney(r.money, kFlightSeconds, PositionOf(MoneyGemsFloater_Money_));
        gm->FlyGems(r.gems, kFlightSeconds, PositionOf(MoneyGemsFloater_Gems_));
    }
    co_await engine::WaitForSeconds(kFlightSeconds);
    // Shown again meanwhile (a screen in front of it closed): that showing stays.
    if (PopUpManager::IsPopUpShowed(type_)) co_return;
    PopUpWidget::Hide();
    // The reference is to the shared queue, so a reward given during the flight is seen here too.
    if (!rewards.empty()) PopUpManager::Open(type_);
}
