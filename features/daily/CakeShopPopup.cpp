/*
 * Shows the cake shop's prize and either an enabled button or a running countdown. On enable,
 * PopUpUpdate waits for the popup and game managers, then SetPopupChanges asks the shop whether
 * the period has passed, and SetBuyState turns on the texts and wires the button. No gems are paid
 * here.
 */
#include "features/daily/CakeShopPopup.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/daily/CakeShop.h"
#include "features/daily/CountdownText.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/NumberFormatter.h"

ENGINE_DESCRIBE(CakeShopPopup, PopUpWidget, ENGINE_FIELD(BuyButton_), ENGINE_FIELD(AfterBuyText_),
                ENGINE_FIELD(AfterBuyButtonText_), ENGINE_FIELD(TimerText_), ENGINE_FIELD(PrizeText_),
                ENGINE_METHOD(ConfirmBuy))

using Hollowbean::GameManager;
using Hollowbean::GameProgress;

void CakeShopPopup::Start() {
    SetNumbers();
}

void CakeShopPopup::OnEnable() {
    StartCoroutine(PopUpUpdate());
}

void CakeShopPopup::SetNumbers() {
    if (engine::ui::Text* prize = PrizeText_.get())
        prize->text =
            NumberFormatter::FormatNumberStringToDisplay(std::to_string(daily::RemoteInt("CakeShopPrize")));
}

engine::Routine CakeShopPopup::PopUpUpdate() {
    co_await engine::WaitUntil([] { return PopUpManager::Instance() && GameManager::Instance(); });
    SetPopupChanges(false);
    co_await engine::WaitForSeconds(1);
}

void CakeShopPopup::SetPopupChanges(bool afterBought) {
    // When CaffeeReferences exists its shop is used even if null, with no fallback to Instance();
    // a null shop counts as not passed, which leaves the button disabled.
    CakeShop* shop =
        CaffeeReferences::Instance() ? CaffeeReferences::Instance()->CakeShop() : CakeShop::Instance();
    const bool passed = shop && shop->TimeToPrizePased();
    SetBuyState("After", true);
    if (engine::ui::Button* button = BuyButton_.get()) button->interactable = passed;
    if (!passed && !afterBought) StartCoroutine(CalculateTimeToReward());
}

void CakeShopPopup::SetBuyState(const std::string& stateName, bool state) {
    if (stateName != "After" && stateName != "Edge") return;
    if (engine::GameObject* o = AfterBuyText_.get()) o->SetActive(state);
    if (engine::GameObject* o = AfterBuyButtonText_.get()) o->SetActive(state);
    // Only "After" rewires the button. ConfirmBuy passes "Edge" from inside the click, so the
    // listener list is left alone while it is being run.
    if (stateName == "After") CollectPrize();
}

void CakeShopPopup::CollectPrize() {
    engine::ui::Button* button = BuyButton_.get();
    if (!button) return;
    // Cleared first, since SetPopupChanges runs on each enable and would otherwise stack up one
    // ConfirmBuy per opening.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener({id(), "ConfirmBuy"}, [h = engine::Handle<CakeShopPopup>(this)] {
        if (CakeShopPopup* self = h.get()) self->ConfirmBuy();
    });
}

void CakeShopPopup::ConfirmBuy() {
    SetBuyState("Edge", true);
    Close();
}

engine::Routine CakeShopPopup::CalculateTimeToReward() {
    return daily::CountdownToPeriodEnd(TimerText_, &GameProgress::GetTimeStampForCakeShopTime);
}
