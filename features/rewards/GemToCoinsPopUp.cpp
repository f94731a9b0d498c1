/*
 * Sells gems for the current town's money at a price worked out from its earnings. The gem text is
 * the input: the steppers rewrite it, and GemToCoinsRefre parses it, shows its worth and keeps
 * that in goldAmount. ExchangeGemsToCoins parses the text again but pays the kept goldAmount, so a
 * changed text needs a refresh before the exchange.
 */
#include "features/rewards/GemToCoinsPopUp.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "cafe/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ClampToInt.h"
#include "foundation/NumberFormatter.h"
#include "foundation/PopUpManager.h"
#include "shell/NoFundsPopUp.h"

ENGINE_DESCRIBE(GemToCoinsPopUp, engine::Component, ENGINE_FIELD(GemAmount_), ENGINE_FIELD(GoldAmount_),
                ENGINE_FIELD(TimeReward_), ENGINE_FIELD(ExchangeButton_), ENGINE_FIELD(coinSource_),
                ENGINE_METHOD(Show), ENGINE_METHOD(Hide), ENGINE_METHOD(GemToCoinsRefre),
                ENGINE_METHOD(ExchangeGemsToCoins), ENGINE_METHOD(Evt_MoreGems), ENGINE_METHOD(Evt_FewerGems))

using Hollowbean::GameManager;

namespace {
// The text as a 32-bit whole number; false for anything else (empty, a sign alone, a fraction).
bool ParseGems(const std::string& text, int& out) {
    // from_chars takes a minus but no plus or leading space, and reports a number beyond 32 bits
    // as an error. For "12a" it stores 12 and stops early, hence the check against the end.
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}
}  // namespace

void GemToCoinsPopUp::Awake() {
    if (GemAmount_) GemAmount_->text = "1";
}

void GemToCoinsPopUp::Show() {
    gameObject()->SetActive(true);
    GemToCoinsRefre();
    // An exchange leaves the button disabled; the next showing enables it again.
    SetExchangeInteractable(true);
}

void GemToCoinsPopUp::Hide() {
    gameObject()->SetActive(false);
}

bool GemToCoinsPopUp::IsActive() const {
    return gameObject()->activeSelf();
}

void GemToCoinsPopUp::SetExchangeInteractable(bool on) {
    if (engine::GameObject* go = ExchangeButton_.get())
        if (auto* button = go->GetComponent<engine::ui::Button>()) button->interactable = on;
}

void GemToCoinsPopUp::GemToCoinsRefre() {
    int n = 0;
    const bool whole = GemAmount_ && ParseGems(GemAmount_->text, n);
    GameManager* gm = GameManager::Instance();
    // With TimeReward_ at 10 this asks for 200 seconds of earnings.
    const int perGem = gm ? gm->CalculateProfit(static_cast<double>(TimeReward_) * 20, true, -1) : 0;
    // In 64 bits: a late town's earnings times many gems leave the int range.
    const int64_t product = static_cast<int64_t>(perGem) * n;
    if (whole) {
        GemAmount_->text = std::to_string(n);
        if (GoldAmount_)
            GoldAmount_->text = NumberFormatter::FormatNumberToDisplay(static_cast<long long>(product), true);
        goldAmount = product;
    } else {
        // Unreadable text becomes 0 while goldAmount keeps its last value; the exchange stops at 0
        // gems and so does not pay it.
        if (GemAmount_) GemAmount_->text = "0";
        if (GoldAmount_) GoldAmount_->text = "0";
    }
    engine::Log::Info("GEMS = " + std::to_string(n) + ", MONEY = " + std::to_string(n) + " * " +
                      std::to_string(perGem) + " = " + std::to_string(product));
}

void GemToCoinsPopUp::StepGems(int by) {
    int n = 0;
    if (!GemAmount_ || !ParseGems(GemAmount_->text, n)) n = 0;
    // Steps stay within 1 and 9999: down from 1 gives 1, and unreadable text counts as 0, so a
    // step up gives 1.
    GemAmount_->text = std::to_string(std::clamp(n + by, 1, kMaxGems));
    GemToCoinsRefre();
}

void GemToCoinsPopUp::Evt_MoreGems() {
    StepGems(1);
}

void GemToCoinsPopUp::Evt_FewerGems() {
    StepGems(-1);
}

void GemToCoinsPopUp::ExchangeGemsToCoins() {
    SetExchangeInteractable(false);
    int n = 0;
    // The reset matters: a failed parse of "12a" has already left 12 in n.
    if (!GemAmount_ || !ParseGems(GemAmount_->text, n)) n = 0;
    if (n < 0) return;
    if (n == 0) return Hide();
    GameManager* gm = GameManager::Instance();
    if (!gm) return Hide();
    const int held = gm->GemsAmount();
    // Asking for 10 with 7 held reports 3 missing.
    if (n > held) {
        Hide();
        PopUpManager::Open(PopUpManager::PopUpType::noFunds);
        if (NoFundsPopUp* noFunds = PopUpManager::NoFunds())
            noFunds->SetContent(NoFundsPopUp::ResourceType::GEMS, n - held);
        return;
    }
    // The wallet holds ints: more than it can take is paid up to its edge, never wrapped.
    const int money = Hollowbean::ClampToInt(static_cast<double>(goldAmount));
    // Gems go first, and a refused payment ends the exchange without money.
    if (!gm->SpendGems(n)) return Hide();
    gm->AddMoney(money);
    const engine::GameObject* source = coinSource_.get();
    gm->FlyMoney(money, 0.38f, (source ? source : gameObject())->transform().position());
    // The button stays disabled until the panel hides, so a second click cannot spend again.
    StartCoroutine(HideRoutine());
}

engine::Routine GemToCoinsPopUp::HideRoutine() {
    co_await engine::WaitForSeconds(1.4f);
    Hide();
}
