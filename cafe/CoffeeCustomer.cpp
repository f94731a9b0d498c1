/*
 * Carries a customer through one visit as a chain of states. Being enabled starts it: a table is
 * asked for, a seat booked and the walk begun. On arrival the bored wait starts and runs until
 * AcquiredCoffee replaces it with the drinking routine, whose end pays and sends the customer back
 * along the same spline. LeftCafe then reports to the shop and switches the object off, ready to
 * be enabled for another visit. The drinking and bored timers are also pushed from outside by pot
 * taps.
 */
#include "cafe/CoffeeCustomer.h"

#include <algorithm>

#include "cafe/BoredBubble.h"
#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeTable.h"
#include "cafe/FloorAnimator.h"
#include "cafe/GameManager.h"
#include "cafe/SplineWalker.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "features/tutorials/TutorialScript.h"

namespace Hollowbean {

ENGINE_DESCRIBE(CoffeeCustomer, engine::Component, ENGINE_FIELD(SplineWalker_),
                ENGINE_FIELD(CustomerAnimator_), ENGINE_FIELD(BoredMessage_), ENGINE_FIELD(BoredDuration_),
                ENGINE_FIELD(NormalModel_), ENGINE_FIELD(VipModel_), ENGINE_FIELD(DrinkingTime_),
                ENGINE_FIELD(MinimumScale_), ENGINE_FIELD(MaximumScale_), ENGINE_FIELD(BeginScaling_),
                ENGINE_FIELD(EndScaling_), ENGINE_METHOD(LeftCafe), ENGINE_METHOD(Happy))

namespace {
struct CustomerStatics {
    std::vector<engine::Handle<CoffeeCustomer>> all;
};
}  // namespace

std::vector<engine::Handle<CoffeeCustomer>>& CoffeeCustomer::CUSTOMERS() {
    return engine::ProcessState::Get<CustomerStatics>().all;
}

void CoffeeCustomer::Awake() {
    CUSTOMERS().emplace_back(this);
}

// Each activation is a new visit, so a reused object books a seat afresh. Without a manager, shop
// or free table it is switched off again at once.
void CoffeeCustomer::OnEnable() {
    GameManager* gm = GameManager::Instance();
    CoffeeShop* shop = gm ? gm->CurrentCoffeeShop() : nullptr;
    InitCustomer(shop ? shop->GetFreeTable() : nullptr);
}

void CoffeeCustomer::Update() {
    // With the defaults, a z of 9 or more gives 0.8 and a z of 5.5 or less gives 1.
    CurrentScale_ =
        DepthScale(transform().position().z, MinimumScale_, MaximumScale_, BeginScaling_, EndScaling_);
    transform().set_localScale({CurrentScale_, CurrentScale_, CurrentScale_});
}

void CoffeeCustomer::InitCustomer(CoffeeTable* table) {
    TableSpace* seat = nullptr;
    if (table) {
        // The manager and its shop are used unchecked: OnEnable can only have got a table through
        // both, and another caller must make sure of the same.
        WalkingInTime_ = WalkingOutTime_ = GameManager::Instance()->CurrentCoffeeShop()->CustomerDuration();
        table_ = table;
        CurrentState = State::WalkingToTable;
        seat = table->BookTable(this);
    }
    // A table that reported a free seat but had none sends the customer home like no table at all.
    if (!seat) {
        table_ = nullptr;
        CoffeeShop::CustomerAbandonedShop(this);
        ResetCustomer();
        return;
    }
    occupiedSpace_ = seat;
    if (SplineWalker* walker = SplineWalker_.get()) {
        walker->set_Spline(seat->RoadToTable());
        walker->duration = WalkingInTime_;
        walker->set_Moving(true);
        walker->ChangeDirection(true);
    }
    // The manager hears of the customer as the walk begins, not when the seat is reached.
    GameManager::Instance()->CustomerArrived(this);
    AnimTrigger(CustomerAnimator_.get(), "Walking");
}

void CoffeeCustomer::WalkToTableFinished() {
    CurrentState = State::WaitingForCoffee;
    waitingForCoffee_ = true;
    if (SplineWalker* walker = SplineWalker_.get()) walker->set_Moving(false);
    AnimTrigger(CustomerAnimator_.get(), "Waiting");
    StartBoredMessageDelay();
    if (TableSpace* seat = occupiedSpace_.get()) seat->OnClientSitDown();
    if (TutorialScript::TutorialPostCallbackEvent().HasListeners())
        TutorialScript::TutorialPostCallbackEvent().Invoke(3);
}

void CoffeeCustomer::StartBoredMessageDelay() {
    // Stopping the earlier wait first keeps two routines from adding to the same timer, which
    // would make it run at double speed.
    HideBoredMessage();
    boredRoutine_ = StartCoroutine(ShowBoredMessage());
}

void CoffeeCustomer::HideBoredMessage() {
    BoredBubble::Hide(*this, boredRoutine_, BoredMessage_.get());
}

engine::Routine CoffeeCustomer::ShowBoredMessage() {
    return BoredBubble::Wait(this);
}

void CoffeeCustomer::AcquiredCoffee() {
    waitingForCoffee_ = false;
    CurrentState = State::Drinking;
    // Pot taps raise this timer in every state, so without the reset the pushes made during the
    // walk and the wait would shorten the drink.
    drinkingTimer_ = 0;
    AnimTrigger(CustomerAnimator_.get(), "ReceivedCoffee");
    HideBoredMessage();
    StartCoroutine(UpdateDrinking());
}

engine::Routine CoffeeCustomer::UpdateDrinking() {
    while (drinkingTimer_ < DrinkingTime_) {
        drinkingTimer_ += GameManager::FloorDeltaTime();
        co_await engine::WaitForEndOfFrame();
    }
    DrinkingFinished();
}

void CoffeeCustomer::DrinkingFinished() {
    if (CoffeeTable* table = table_.get()) table->CustomerPaid(IsVip);
    LeaveCafe();
}

void CoffeeCustomer::LeaveCafe() {
    CurrentState = State::WalkingToExit;
    SplineWalker* walker = SplineWalker_.get();
    if (walker) walker->duration = WalkingOutTime_;
    CoffeeShop::CustomerAbandonedTable(table_.get(), occupiedSpace_.get(), this);
    if (walker) {
        // The way out is the way in walked backwards. Movement has to be switched on again because
        // WalkToTableFinished stopped it.
        walker->ChangeDirection(false);
        walker->set_Moving(true);
    }
    AnimTrigger(CustomerAnimator_.get(), "Walking");
}

void CoffeeCustomer::ResetCustomer() {
    waitingForCoffee_ = false;
    CurrentState = State::NotCreated;
    gameObject()->SetActive(false);
    // Clears the stored wait and the bubble, so the next visit of this object starts with neither.
    HideBoredMessage();
}

void CoffeeCustomer::LeftCafe() {
    CoffeeShop::CustomerAbandonedShop(this);
    ResetCustomer();
}

void CoffeeCustomer::ShowModel(bool vip) {
    if (engine::GameObject* normal = NormalModel_.get()) normal->SetActive(!vip);
    if (engine::GameObject* special = VipModel_.get()) special->SetActive(vip);
}

void CoffeeCustomer::SetToVip() {
    IsVip = true;
    ShowModel(true);
}

void CoffeeCustomer::SetToNormal() {
    IsVip = false;
    ShowModel(false);
}

void CoffeeCustomer::Happy() {
    // A customer on the move ignores the call, which keeps the walking animation going; one
    // without a walker ignores it too.
    if (SplineWalker_ && !SplineWalker_->Moving()) AnimTrigger(CustomerAnimator_.get(), "Happy");
}

void CoffeeCustomer::BoostProgress(float progress) {
    if (SplineWalker* walker = SplineWalker_.get(); walker && walker->Moving())
        walker->BoostProgress(progress);
    // A push of 0.25 adds 1 second to the default 4 second drink and 3.75 to the default 15 second
    // bored wait.
    drinkingTimer_ += DrinkingTime_ * progress;
    boredTimer_ += BoredDuration_ * progress;
}

void CoffeeCustomer::BoostTime(float time) {
    if (SplineWalker* walker = SplineWalker_.get(); walker && walker->Moving()) walker->BoostTime(time);
    drinkingTimer_ += time;
    boredTimer_ += time;
}

CoffeeTable* CoffeeCustomer::Table() const {
    return table_.get();
}
TableSpace* CoffeeCustomer::OccupiedSpace() const {
    return occupiedSpace_.get();
}

}  // namespace Hollowbean
