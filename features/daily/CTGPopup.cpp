/*
 * Sells the coffee-to-go stand of the current world for gems and shows whether it is already
 * owned. SetValues loads the price and prizes, OnEnable picks the before or after look through
 * PopUpChanges, and BuyButton charges the price and hands over to AfterBuy. The bought flag in
 * GameProgress, kept per world, decides both the look and whether a press may charge.
 */
#include "features/daily/CTGPopup.h"

#include <algorithm>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/daily/CoffeeToGo.h"
#include "features/daily/CountdownText.h"
#include "foundation/AnalyticEvents.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/NumberFormatter.h"

ENGINE_DESCRIBE(CTGPopup, PopUpWidget, ENGINE_FIELD(ScreenText_), ENGINE_FIELD(MoneyPrizeText_),
                ENGINE_FIELD(FamePrizeText_), ENGINE_FIELD(BuyButton_), ENGINE_FIELD(BeforeBuyText_),
                ENGINE_FIELD(AfterBuyText_), ENGINE_FIELD(BeforeBuyButtonText_),
                ENGINE_FIELD(AfterBuyButtonText_), ENGINE_FIELD(HardCurencyPrice), ENGINE_FIELD(TimerText_),
                ENGINE_METHOD(BuyButton))

using Hollowbean::GameManager;
using Hollowbean::GameProgress;

namespace {
// The stand named by the café's references comes first; the stand's own instance serves when there
// are no references or they hold none.
CoffeeToGo* Stand() {
    CaffeeReferences* refs = CaffeeReferences::Instance();
    return refs && refs->CoffeeToGo() ? refs->CoffeeToGo() : CoffeeToGo::Instance();
}
void Write(engine::ui::Text* text, int value) {
    if (text) text->text = NumberFormatter::FormatNumberStringToDisplay(std::to_string(value));
}
}  // namespace

// BuyButton charges the price stored here, so this has to run before a purchase for the charge to
// match the text.
void CTGPopup::SetValues() {
    // Negative remote numbers would make the purchase pay gems or the prizes take money.
    numberOfGemsPrice_ = std::max(0, daily::RemoteInt("CoffeeToGoGemsPrice"));
    numberOfMoneyPrize_ = std::max(0, daily::RemoteInt("CoffeeToGoPrizeMoney"));
    numberOfFamePrize_ = std::max(0, daily::RemoteInt("CoffeeToGoPrizeFame"));
    Write(ScreenText_.get(), numberOfGemsPrice_);
    Write(MoneyPrizeText_.get(), numberOfMoneyPrize_);
    Write(FamePrizeText_.get(), numberOfFamePrize_);
}

void CTGPopup::OnEnable() {
    StartCoroutine(PopUpUpdate());
}

engine::Routine CTGPopup::PopUpUpdate() {
    // False marks an ordinary opening, which lets an owned stand start its countdown.
    PopUpChanges(false);
    co_await engine::WaitForSeconds(1);
}

void CTGPopup::PopUpChanges(bool afterBought) {
    engine::ui::Button* button = BuyButton_.get();
    if (!GameProgress::GetCoffeeToGoBought(GameManager::CurrentWorld())) {
        SetBuyState("Before", true);
        if (button) button->interactable = true;
        return;
    }
    SetBuyState("After", true);
    CoffeeToGo* stand = Stand();
    const bool passed = stand && stand->IsDayPassed();
    // An owned stand's button works only once its day has passed; with no stand found it stays
    // off.
    if (button) button->interactable = passed;
    // The countdown is needed only while the day is still running, and a call made right after
    // buying leaves it out.
    if (!passed && !afterBought) StartCoroutine(CalculateTimeToReward());
}

// The two looks are opposites, so "Before" with false equals "After" with true. Another name
// changes nothing.
void CTGPopup::SetBuyState(const std::string& stateName, bool state) {
    const auto set = [](engine::Handle<engine::GameObject>& h, bool v) {
        if (engine::GameObject* o = h.get()) o->SetActive(v);
    };
    bool before;
    if (stateName == "Before")
        before = state;
    else if (stateName == "After")
        before = !state;
    else
        return;
    set(BeforeBuyButtonText_, before);
    set(BeforeBuyText_, before);
    set(HardCurencyPrice, before);
    set(AfterBuyText_, !before);
    set(AfterBuyButtonText_, !before);
}

void CTGPopup::BuyButton() {
    Close();
    // Owned already (the button is on once the day has passed): it only closes, never charges again.
    if (GameProgress::GetCoffeeToGoBought(GameManager::CurrentWorld())) return;
    GameManager* gm = GameManager::Instance();
    // A refused payment ends here, before the flag, the prizes or the event are touched.
    if (!gm || !gm->SpendGems(numberOfGemsPrice_)) return;
    AfterBuy();
}

void CTGPopup::AfterBuy() {
    AnalyticEvents::SendNiceEvent(AnalyticEvents::EventType::BuyCoffeeToGo, "", nullptr);
    // The purchase is recorded before the stand is looked up, so ownership does not depend on
    // finding one. The stand's textures are set after the flag is stored.
    GameProgress::SetCoffeeToGoBought(true, GameManager::CurrentWorld());
    if (CoffeeToGo* stand = Stand()) {
        stand->SetTexturesCTG();
        stand->AddMoney(numberOfMoneyPrize_);
        stand->ShowParticles();
    }
}

engine::Routine CTGPopup::CalculateTimeToReward() {
    // The time is passed as a getter rather than a value, so the shared countdown routine can read
    // the stored stamp itself.
    return daily::CountdownToPeriodEnd(TimerText_, &GameProgress::GetTimeStampForCoffeeToGoTime);
}
