/*
 * Runs one waitress's delivery round as a chain of steps. GiveOrder stores the customer and starts
 * the walk to the table, WalkToTableFinished hands over the coffee and starts the walk back, and
 * WalkToBarFinished frees her and reports to the game manager. isBusy_ stays set from the order
 * until she is back at the bar. InitWaitress must come before the first order, because it fills in
 * the two walking durations that Walk passes on.
 */
#include "cafe/CoffeeWaitress.h"

#include "cafe/BoredBubble.h"
#include "cafe/CoffeeCustomer.h"
#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeTable.h"
#include "cafe/FloorAnimator.h"
#include "cafe/GameManager.h"
#include "cafe/SplineWalker.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace Hollowbean {

ENGINE_DESCRIBE(CoffeeWaitress, engine::Component, ENGINE_FIELD(SplineWalker_),
                ENGINE_FIELD(WaitressAnimator_), ENGINE_FIELD(BoredMessage_), ENGINE_FIELD(BoredDuration_),
                ENGINE_FIELD(CoffeCup_), ENGINE_FIELD(MinimumScale_), ENGINE_FIELD(MaximumScale_),
                ENGINE_FIELD(BeginScaling_), ENGINE_FIELD(EndScaling_))

void CoffeeWaitress::ShowCup(bool show) {
    if (engine::GameObject* cup = CoffeCup_.get()) cup->SetActive(show);
}

void CoffeeWaitress::SetWaitingPosition(engine::GameObject* waitingPoint) {
    if (!waitingPoint) return;
    transform().set_position(waitingPoint->transform().position());
    transform().set_rotation(waitingPoint->transform().rotation());
}

void CoffeeWaitress::InitWaitress(const WaitressUpgrade*) {
    const GameManager* gm = GameManager::Instance();
    const CoffeeShop* shop = gm ? gm->CurrentCoffeeShop() : nullptr;
    // Both legs take the shop's duration; without a manager or a shop each takes 5 seconds.
    WalkingToTime_ = WalkingBackTime_ = shop ? shop->WaitressDuration() : 5.0f;
    gameObject()->SetActive(true);
    HideBoredMessage();
    StartBoredMessageDelay();
    // Sent out while the onboarding still hid her: she keeps the cup she is carrying.
    ShowCup(isBusy_ && customer_);
}

void CoffeeWaitress::GiveOrder(CoffeeCustomer* customer) {
    // The road is set before CarryCoffee starts the walk, otherwise she would set off on the
    // previous table's spline. The customer must not be null.
    if (SplineWalker* walker = SplineWalker_.get())
        if (CoffeeTable* table = customer->Table()) walker->set_Spline(table->WaitressRoad());
    isBusy_ = true;
    customer_ = customer;
    CarryCoffee();
}

// Both legs share one spline, so only the duration and the direction differ. Waiting and Walking
// are switched as a pair here and the other way round in WalkToBarFinished.
void CoffeeWaitress::Walk(float duration, bool towardsTable) {
    if (SplineWalker* walker = SplineWalker_.get()) {
        walker->duration = duration;
        walker->set_Moving(true);
        walker->ChangeDirection(towardsTable);
    }
    AnimBool(WaitressAnimator_.get(), "Waiting", false);
    AnimBool(WaitressAnimator_.get(), "Walking", true);
}

void CoffeeWaitress::CarryCoffee() {
    Walk(WalkingToTime_, true);
    ShowCup(true);
    HideBoredMessage();
}

void CoffeeWaitress::GiveCoffeeToCustomer() {
    CoffeeCustomer* customer = customer_.get();
    // With no customer left the handover is skipped, but she still walks back, since only the
    // arrival at the bar clears isBusy_.
    if (customer)
        if (CoffeeTable* table = customer->Table()) table->ExactCustomerCoffeeDeliever(customer);
    customer_ = nullptr;
    ReturnToBar();
    ShowCup(false);
}

void CoffeeWaitress::ReturnToBar() {
    Walk(WalkingBackTime_, false);
}

void CoffeeWaitress::WalkToBarFinished() {
    isBusy_ = false;
    if (SplineWalker* walker = SplineWalker_.get()) walker->set_Moving(false);
    AnimBool(WaitressAnimator_.get(), "Walking", false);
    AnimBool(WaitressAnimator_.get(), "Waiting", true);
    StartBoredMessageDelay();
    // Reported last, when she already counts as free and stands still.
    if (GameManager* gm = GameManager::Instance()) gm->WaitressReturned(this);
}

void CoffeeWaitress::StartBoredMessageDelay() {
    // Stopping the earlier routine keeps a single countdown running, measured from the latest
    // call.
    if (boredRoutine_) StopCoroutine(boredRoutine_);
    boredRoutine_ = StartCoroutine(ShowBoredMessage());
}

void CoffeeWaitress::HideBoredMessage() {
    BoredBubble::Hide(*this, boredRoutine_, BoredMessage_.get());
}

engine::Routine CoffeeWaitress::ShowBoredMessage() {
    return BoredBubble::Wait(this);
}

void CoffeeWaitress::StopWaitress() {
    // Marked busy although she stands still, so that IsBusy does not offer her for an order.
    isBusy_ = true;
    if (SplineWalker* walker = SplineWalker_.get()) walker->set_Moving(false);
}

void CoffeeWaitress::Update() {
    // Recomputed from z on every update, so a scale set elsewhere lasts only until the next one.
    CurrentScale_ =
        DepthScale(transform().position().z, MinimumScale_, MaximumScale_, BeginScaling_, EndScaling_);
    transform().set_localScale({CurrentScale_, CurrentScale_, CurrentScale_});
}

}  // namespace Hollowbean
