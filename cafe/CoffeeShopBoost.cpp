// The pot tap: an instant push of every floor timer, or a rush of game speed that grows with tapping.
#include "cafe/BoostTimerButton.h"
#include "cafe/CoffeeBar.h"
#include "cafe/CoffeeCustomer.h"
#include "cafe/CoffeeGenerator.h"
#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeTable.h"
#include "cafe/CoffeeWaitress.h"
#include "cafe/FloorAnimator.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "cafe/SpawnerScript.h"
#include "cafe/SplineWalker.h"
#include "cafe/UpgradeAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "features/towns/Achievement.h"
#include "features/towns/GameStatistics.h"
#include "foundation/PopUpManager.h"

namespace Hollowbean {

namespace {
// Looks up the tap upgrade for the saved tap level and the current world's prestige. The result is
// null without a game manager, so both callers test it before reading a value.
const TapBoostUpgrade* CurrentTapBoost() {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return nullptr;
    const int prestige = GameProgress::GetPrestigeLevel(GameManager::CurrentWorld());
    // A saved level past the table keeps the table's last level rather than losing the pot.
    return static_cast<const TapBoostUpgrade*>(
        gm->GetUpgrade(GameProgress::GetTapBoostLvl(), UpgradeType::tapBoost, prestige, true));
}

bool CanShowTapHand() {
    return PopUpManager::HowManyPopUpsOpen() == 0;
}
}  // namespace

// Counts the tap and plays its reaction first, whatever the upgrade lookup returns; only the
// effect on timers or game speed depends on BoostType_ and on a level being found.
void CoffeeShop::BoostShop() {
    GameStatistics::Set(Achievement::Type::TappedOnCoffeeMaker,
                        GameStatistics::Get(Achievement::Type::TappedOnCoffeeMaker) + 1);
    const TapBoostUpgrade* level = CurrentTapBoost();
    ShowBoost();
    GameManager* gm = GameManager::Instance();
    const Boost type = static_cast<Boost>(BoostType_);
    if (level && gm && (type == Boost::INSTANT_PROGRESS || type == Boost::INSTANT_TIME)) {
        const bool progress = type == Boost::INSTANT_PROGRESS;
        // One tap's effect on one customer. The same BoostCustomerValue is passed on either as
        // progress or as time, depending on the boost type, and empty handles are skipped.
        auto push = [&](CoffeeCustomer* customer) {
            if (!customer) return;
            if (progress)
                customer->BoostProgress(level->BoostCustomerValue());
            else
                customer->BoostTime(level->BoostCustomerValue());
        };
        for (const auto& customer : leavingCustomers_) push(customer.get());
        // A seat's client is set when the seat is booked, not when the customer sits down, so a
        // customer who has booked but not yet sat down gets the push too.
        for (const auto& table : CoffeeTables_)
            if (table)
                for (const auto& seat : table->TableSpaces())
                    if (seat) push(seat->Client());
        if (Hollowbean::CoffeeBar* bar = CoffeeBar()) {
            if (progress)
                bar->BoostProgress(level->BoostWaitressValue(), level->BoostGeneratorValue());
            else
                bar->BoostTime(level->BoostWaitressValue(), level->BoostGeneratorValue());
        }
        if (progress)
            gm->BoostProgress(level->BoostCustomerValue());
        else
            gm->BoostTime(level->BoostCustomerValue());
    } else if (type == Boost::TIME_SPEEDUP) {
        // This has to run before the stamp below is renewed, because ApplyBoost measures the gap
        // since the previous stamp.
        ApplyBoost();
    }
    // Renewing the stamp also restarts the reminder delay that Update checks.
    lastBoostTS_ = engine::Time::time();
}

// Starts a rush or re-rates the running one. The new strength depends on the gap since the last
// stamp and on how many taps fall within the last two seconds.
void CoffeeShop::ApplyBoost() {
    const TapBoostUpgrade* level = CurrentTapBoost();
    GameManager* gm = GameManager::Instance();
    if (!level || !gm) return;
    const float now = engine::Time::time();
    // A negative stamp counts as no gap at all.
    const float since = lastBoostTS_ < 0 ? 0 : now - lastBoostTS_;
    // The newest tap goes in before the oldest are dropped, so the list ends up with at most
    // fullTapsAmount_ entries, oldest first.
    tapTimes_.push_back(now);
    while (static_cast<int>(tapTimes_.size()) > fullTapsAmount_) tapTimes_.pop_front();
    int recent = 0;
    // Walks back from the newest tap and stops at the first one older than two seconds. That is
    // enough because the times are stored in order.
    for (auto it = tapTimes_.rbegin(); it != tapTimes_.rend() && now - *it <= 2.0f; ++it) ++recent;
    const engine::AnimationCurve& curve = level->RushCurve();
    // The part of a full series still missing. With fullTapsAmount_ at 10 and 4 recent taps it is
    // 0.6, so the curve is read at 0.3; with 10 recent taps it is read at 0.
    const float share = 1.0f - static_cast<float>(recent) / static_cast<float>(fullTapsAmount_);
    // The constant 2 is added after the curves. With a scale value of 3 and both curves at 1 the
    // result is 5, and with either curve at 0 it is still 2.
    const float v =
        level->BoostTimeScaleValue() * curve.Evaluate(since) * curve.Evaluate(share * 0.5f) + 2.0f;
    // While a rush is running only the difference is handed over. Going from 3 to 3.5 adds 0.5, so
    // the amounts added so far sum to boostTimeScaleValue_, which is what RemoveBoost takes back.
    gm->AddTimeBoost(boostAcumulator_ > 0 ? v - boostTimeScaleValue_ : v);
    boostTimeScaleValue_ = v;
    // A tap restarts the countdown at its full length; it doesn't add to the time left.
    boostAcumulator_ = level->BoostTimeScaleDuration();
}

// Ends a rush by adding the negative of the strength last stored by ApplyBoost. Clearing that
// strength afterwards keeps a second call from subtracting it again.
void CoffeeShop::RemoveBoost() {
    GameManager* gm = GameManager::Instance();
    if (gm) {
        gm->AddTimeBoost(-boostTimeScaleValue_);
        gm->SlowDownAfterTapping();
    }
    boostTimeScaleValue_ = 0;
}

void CoffeeShop::ShowBoost() {
    for (const auto& table : CoffeeTables_)
        if (table)
            for (const auto& seat : table->TableSpaces())
                if (seat) seat->ShowBoost();
    if (Hollowbean::CoffeeBar* bar = CoffeeBar()) bar->ShowBoost();
}

// The hint travels from the shop to the bar and on to the machine, where ShowTapHand decides
// whether the hand may appear.
void CoffeeShop::HintBoost() {
    if (Hollowbean::CoffeeBar* bar = CoffeeBar()) bar->HintBoost();
}

void CoffeeShop::SetCheckTapHand(bool value) {
    checkTapHand_ = value;
    if (value) {
        // Switching the check on starts a fresh delay, so the hand doesn't pop up straight away
        // for a stamp that is already old.
        lastBoostTS_ = engine::Time::time();
    } else if (Hollowbean::CoffeeBar* bar = CoffeeBar()) {
        // Switching it off takes down a hand that is showing now, without waiting for its timed
        // hide.
        if (Hollowbean::CoffeeGenerator* generator = bar->ThisCoffeGenerator()) generator->HideTapHand();
    }
}

void CoffeeShop::EnableTimeBoost(bool state) {
    if (TimeBoostButton_) TimeBoostButton_->SetActive(state);
}

void CoffeeShop::Update() {
    // Requiring time left means the countdown crosses zero once per rush, so RemoveBoost runs once
    // for it.
    if (static_cast<Boost>(BoostType_) == Boost::TIME_SPEEDUP && boostAcumulator_ > 0) {
        boostAcumulator_ -= engine::Time::deltaTime();
        if (boostAcumulator_ <= 0) RemoveBoost();
    }
    const GameManager* gm = GameManager::Instance();
    const float now = engine::Time::time();
    if (checkTapHand_ && gm && gm->IsTutorialFinished() && gm->TimeModifier() >= 1 &&
        now - lastBoostTS_ > BoostReminderdDelay_) {
        // The stamp is set ahead by the hand's display time, so the next delay starts when the
        // hand goes away. With 3 seconds of display and a delay of 20, the next hint is due just
        // over 23 seconds later.
        lastBoostTS_ = now + TapHandTime_;
        HintBoost();
    }
}

// ---- the bar's share of a tap ----

void CoffeeBar::BoostProgress(float waitress, float generator) {
    if (Hollowbean::CoffeeGenerator* machine = CoffeeGenerator_.get()) machine->BoostProgress(generator);
    for (const auto& handle : Waitresses_) {
        CoffeeWaitress* w = handle.get();
        if (!w) continue;
        // Only a busy waitress has her walk moved on, while the bored timer below advances for
        // busy and idle ones alike.
        if (w->IsBusy())
            if (SplineWalker* walker = w->SplineWalker_.get()) walker->BoostProgress(waitress);
        // The push is a fraction of the bored duration: 0.1 of 20 seconds adds 2 seconds.
        w->boredTimer_ += w->BoredDuration() * waitress;
    }
}

void CoffeeBar::BoostTime(float waitress, float generator) {
    if (Hollowbean::CoffeeGenerator* machine = CoffeeGenerator_.get()) machine->BoostTime(generator);
    for (const auto& handle : Waitresses_) {
        CoffeeWaitress* w = handle.get();
        if (!w) continue;
        if (w->IsBusy())
            if (SplineWalker* walker = w->SplineWalker_.get()) walker->BoostTime(waitress);
        // Here the value is added as it stands, without scaling by the bored duration.
        w->boredTimer_ += waitress;
    }
}

void CoffeeBar::ShowBoost() {
    if (Hollowbean::CoffeeGenerator* machine = CoffeeGenerator_.get()) machine->ShowBoost();
    OnBarBoosted_.Invoke();
}

void CoffeeBar::HintBoost() {
    if (Hollowbean::CoffeeGenerator* machine = CoffeeGenerator_.get()) machine->ShowTapHand();
}

// ---- the machine's share ----

void CoffeeGenerator::BoostProgress(float progress) {
    if (BoostTimerButton* dial = BoostTimeButton_.get()) dial->BoostProgress(progress);
    // The fraction applies to the current coffee's making time: 0.25 of 8 seconds moves the timer
    // on by 2. While making is locked the timer stays where it is.
    if (!makingLocked_) nextCoffeeTimer_ += currentCoffeeTimeToMake_ * progress;
}

void CoffeeGenerator::BoostTime(float time) {
    if (BoostTimerButton* dial = BoostTimeButton_.get()) dial->BoostTime(time);
    if (!makingLocked_) nextCoffeeTimer_ += time;
}

void CoffeeGenerator::ShowBoost() {
    AnimTrigger(coffeePotAnimator_.get(), "boost");
    if (BoostTimerButton* dial = BoostTimeButton_.get()) AnimTrigger(dial->Animator_.get(), "boost");
    for (const auto& cup : readyCoffeeImages_)
        if (cup) cup->ShowBoost();
    // The tap has answered the reminder, so the hand goes at once.
    HideTapHand();
}

void CoffeeGenerator::ShowTapHand() {
    if (!CanShowTapHand() || !TapHand_) return;
    TapHand_->SetActive(true);
    // Drops a hide still pending from an earlier showing, which would otherwise cut this one
    // short.
    CancelInvoke("HideTapHand");
    const GameManager* gm = GameManager::Instance();
    const CoffeeShop* shop = gm ? gm->CurrentCoffeeShop() : nullptr;
    // The shop's display time is used when there is a shop, and two seconds otherwise.
    Invoke("HideTapHand", shop ? shop->TapHandTime() : 2.0f);
}

void CoffeeGenerator::HideTapHand() {
    // A tap or an opening pop-up can call this before the timed hide is due, so the pending call
    // is dropped as well.
    CancelInvoke("HideTapHand");
    if (TapHand_) TapHand_->SetActive(false);
}

void CoffeeGenerator::SwitchActivePotAndBoost(bool state) {
    if (engine::GameObject* pot = CoffeePot_.get()) pot->SetActive(state);
    if (BoostTimerButton* dial = BoostTimeButton_.get()) dial->gameObject()->SetActive(state);
}

void CoffeeGenerator::HintBoost() {
    if (BoostTimerButton* dial = BoostTimeButton_.get()) AnimTrigger(dial->Animator_.get(), "hint");
}

void CoffeeGenerator::Update() {
    // ShowTapHand checks for pop-ups only at the moment of showing; this takes the hand down when
    // one opens later.
    if (TapHand_ && TapHand_->activeSelf() && !CanShowTapHand()) HideTapHand();
}

}  // namespace Hollowbean
