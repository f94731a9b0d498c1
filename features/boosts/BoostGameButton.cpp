/*
 * Runs a loop in Update on unscaled time: idle, charging, boosting, then idle again. Awake turns
 * the entries' chances into running totals first, because Draw compares against those totals
 * alone. The boost is drawn when charging begins and kept in nextBoost_, so the icon and factor
 * shown during the taps belong to the boost that the full charge starts. StartButtonBoost applies
 * the effect through GameManager and EndButtonBoost takes it back from currentBoost_ and
 * currentBoostAmount_, so those two must not change in between.
 */
#include "features/boosts/BoostGameButton.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "cafe/GameManager.h"
#include "cafe/PickupItemInput.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/tutorials/TutorialScript.h"

// The running total is not described, because Awake works it out again from
// BoostChancePercentage_.
ENGINE_DESCRIBE_RECORD(BoostGameButton::BoostStats, ENGINE_FIELD(BoostName_), ENGINE_FIELD(BoostIcon_),
                       ENGINE_FIELD(BoostType_), ENGINE_FIELD(BoostAmount_), ENGINE_FIELD(BoostDurationMin_),
                       ENGINE_FIELD(BoostDurationMax_), ENGINE_FIELD(BoostChancePercentage_))
ENGINE_DESCRIBE(BoostGameButton, engine::Component, ENGINE_FIELD(ItemInput_), ENGINE_FIELD(FillChargeAmount_),
                ENGINE_FIELD(Icon_), ENGINE_FIELD(Value_), ENGINE_FIELD(Message_),
                ENGINE_FIELD(AutoDropAmountSubtrct_), ENGINE_FIELD(FillDurationAmount_),
                ENGINE_FIELD(ClickAnimator_), ENGINE_FIELD(ClickAmountAdd_), ENGINE_FIELD(BoostDone_),
                ENGINE_FIELD(BoostsStats_), ENGINE_FIELD(DefaultBoost_), ENGINE_FIELD(IdleDuration_),
                ENGINE_METHOD(Evt_ButtonDown))

namespace {
void SetFill(const engine::Handle<engine::ui::Image>& img, float v) {
    if (engine::ui::Image* i = img.get()) i->set_fillAmount(std::clamp(v, 0.0f, 1.0f));
}
// Gives the shortest text that reads back as the same float, so 2.0 becomes "2" and 1.5 stays
// "1.5".
std::string ShortNumber(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

void BoostGameButton::Awake() {
    SetFill(FillChargeAmount_, 0);
    SetFill(FillDurationAmount_, 0);
    CalculateCumulative();
    StartIdle();
}

// The effect sits in GameManager but is timed by this component's Update, so a boost still running
// here has to be taken back before the timer is gone.
void BoostGameButton::OnDestroy() {
    if (HasBoost()) EndButtonBoost();
}

// Chances of 20, 30 and 10 become totals of 20, 50 and 60. A negative or non-finite chance adds
// nothing, so its entry shares the total before it and is never drawn.
void BoostGameButton::CalculateCumulative() {
    float total = 0;
    for (BoostStats& b : BoostsStats_) {
        total += std::isfinite(b.BoostChancePercentage_) ? std::max(0.0f, b.BoostChancePercentage_) : 0.0f;
        b.SetPercentageCumulative(total);
    }
    // This is only logged and the totals stay as they are; at 100 or more the table leaves
    // practically no share for DefaultBoost_.
    if (total >= 100) engine::Log::Error("Percentage wrong! (" + ShortNumber(total) + ")");
}

// With totals of 20, 50 and 60, an r of 20 passes the first entry and gives the second, while 75
// passes them all and gives the default, which so holds the remaining 40 percent.
const BoostGameButton::BoostStats& BoostGameButton::Draw(float r) const {
    for (const BoostStats& b : BoostsStats_)
        if (b.boostChancePercentageCumulative_ > r) return b;
    return DefaultBoost_;
}

void BoostGameButton::SetRouterState(const std::string& s) {
    if (Hollowbean::PickupItemInput* in = ItemInput_.get()) in->ToState(s);
}

// With an IdleDuration_ of zero or less, charging starts within this same call, so state_ can
// already be CHARGE on return.
void BoostGameButton::StartIdle() {
    state_ = workingState::IDLE;
    idleTime_ = IdleDuration_;
    SetRouterState("");
    if (engine::Animator* a = ClickAnimator_.get()) a->SetTrigger("begin");
    if (engine::ui::Text* m = Message_.get()) m->text.clear();
    if (idleTime_ <= 0) StartCharging();
}

void BoostGameButton::StartCharging() {
    state_ = workingState::CHARGE;
    SetRouterState("charging");
    nextBoost_ = Draw(engine::Random::Shared().Range(0.0f, 100.0f));
    if (engine::ui::Image* i = Icon_.get()) i->sprite = nextBoost_.BoostIcon_;
    if (engine::ui::Text* v = Value_.get()) v->text = "x" + ShortNumber(nextBoost_.BoostAmount_);
}

// Taps during the idle pause count too, since StartCharging keeps the charge gathered so far. At
// 20 a tap and 100 to fill, three quick taps set the target fill to 0.6; a BoostDone_ of zero or
// less counts as full and avoids the division.
void BoostGameButton::Evt_ButtonDown() {
    if (HasBoost()) return;
    if (engine::Animator* a = ClickAnimator_.get()) a->SetTrigger("Click");
    currentChargeAmount_ += ClickAmountAdd_;
    currentChargeImageFillAmount_ =
        currentChargeAmount_ >= BoostDone_ || BoostDone_ <= 0 ? 1 : currentChargeAmount_ / BoostDone_;
}

void BoostGameButton::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    switch (state_) {
        case workingState::IDLE:
            if (idleTime_ > 0) idleTime_ -= dt;
            if (idleTime_ <= 0) StartCharging();
            break;
        case workingState::CHARGE:
            // Closes a share of the gap each frame: at a dt of 0.02 a target of 0.6 shows 0.12,
            // then 0.216. The cap of 1 keeps a long frame from overshooting.
            displayedFill_ += (currentChargeImageFillAmount_ - displayedFill_) * std::min(1.0f, dt * 10);
            SetFill(FillChargeAmount_, displayedFill_);
            if (engine::Animator* a = ClickAnimator_.get()) a->SetFloat("progress", displayedFill_);
            // The drain applies only below BoostDone_, so a full charge is not lost while the
            // shown bar catches up.
            if (currentChargeAmount_ < BoostDone_) {
                currentChargeAmount_ = std::max(0.0f, currentChargeAmount_ - AutoDropAmountSubtrct_ * dt);
                currentChargeImageFillAmount_ = BoostDone_ > 0 ? currentChargeAmount_ / BoostDone_ : 1;
            } else if (displayedFill_ >= 0.99f) {
                // The bar only has to reach 0.99, because the easing nears 1 without quite
                // arriving.
                StartButtonBoost();
                currentChargeAmount_ = currentChargeImageFillAmount_ = displayedFill_ = 0;
                SetFill(FillChargeAmount_, 0);
                state_ = workingState::BOOSTING;
                SetRouterState("collecting");
            }
            break;
        case workingState::BOOSTING:
            if (boostTime_ > 0) {
                boostTime_ -= dt;
                SetFill(FillDurationAmount_,
                        currentBoostMaxDuration_ > 0 ? boostTime_ / currentBoostMaxDuration_ : 0);
            }
            if (boostTime_ <= 0) {
                // Must run before the fields below are cleared: it needs the type and amount to
                // know what to take back.
                EndButtonBoost();
                currentBoost_ = BoostType::NONE;
                currentBoostAmount_ = currentBoostMaxDuration_ = 0;
                SetFill(FillDurationAmount_, 0);
                StartIdle();
            }
            break;
    }
}

void BoostGameButton::StartButtonBoost() {
    if (TutorialScript::TutorialPostCallbackEvent().HasListeners())
        TutorialScript::TutorialPostCallbackEvent().Invoke(4);
    if (HasBoost()) EndButtonBoost();
    SetFill(FillDurationAmount_, 1);
    currentBoost_ = nextBoost_.BoostType_;
    // EndButtonBoost later passes the negative of this amount, and infinity or NaN would not
    // cancel out to zero.
    currentBoostAmount_ = std::isfinite(nextBoost_.BoostAmount_) ? nextBoost_.BoostAmount_ : 1;
    const float lo = std::max(0.0f, nextBoost_.BoostDurationMin_);
    const float hi = std::max(lo, nextBoost_.BoostDurationMax_);
    // A maximum below the minimum was raised to it, so 10 to 5 gives exactly 10 seconds. The floor
    // of 0.1 keeps the fill's divisor above zero.
    currentBoostMaxDuration_ = boostTime_ = std::max(0.1f, engine::Random::Shared().Range(lo, hi));
    if (engine::ui::Text* m = Message_.get()) m->text = nextBoost_.BoostName_;
    Hollowbean::GameManager* gm = Hollowbean::GameManager::Instance();
    if (!gm) return;
    // Its own channels: a time boost speeds the floor, a profit boost has a factor of its own, so
    // ending either never takes back a flying boost's effect.
    if (currentBoost_ == BoostType::TIMESCALE)
        gm->AddTimeBoost(currentBoostAmount_);
    else if (currentBoost_ == BoostType::PROFITS)
        gm->SetButtonProfitsBoost(currentBoostAmount_);
}

// Leaves currentBoost_ set, so the caller must clear or overwrite it; a second call before that
// would subtract a time boost twice. A profit boost goes back to the neutral factor 1.
void BoostGameButton::EndButtonBoost() {
    Hollowbean::GameManager* gm = Hollowbean::GameManager::Instance();
    if (!gm) return;
    if (currentBoost_ == BoostType::TIMESCALE)
        gm->AddTimeBoost(-currentBoostAmount_);
    else if (currentBoost_ == BoostType::PROFITS)
        gm->SetButtonProfitsBoost(1);
}
