/*
 * Turns taps into a charge and the charge into the game's time scale. Evt_InputSpeed adds to
 * currentAmount_ and restarts a short spell of slower draining; Update sets the scale from the
 * charge, drains it and turns the pointer. Below the threshold the drain grows as the charge
 * shrinks, above it the drain is constant. scaling_ records that this gauge changed the scale, so
 * both ways out restore it only then.
 */
#include "features/boosts/TimeSpeedUp.h"

#include <algorithm>

#include "cafe/Feedback.h"
#include "cafe/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_DESCRIBE(TimeSpeedUp, engine::Component, ENGINE_FIELD(CoffeePointerImage_),
                ENGINE_FIELD(ClickAnimator_), ENGINE_FIELD(BoostTextTransform_),
                ENGINE_FIELD(clickAmountAdd_), ENGINE_FIELD(maxDecreasePerSecond_),
                ENGINE_FIELD(DecreaseAmountOverThreshold_), ENGINE_FIELD(timerEasyModeMax_),
                ENGINE_FIELD(ThresholdMax_), ENGINE_FIELD(ThresholdOverMax_), ENGINE_FIELD(CircleLength_),
                ENGINE_FIELD(SpeedMultiplierOverThreshold_), ENGINE_FIELD(SpeedMultiplierUnderThreshold_),
                ENGINE_METHOD(Evt_InputSpeed))

void TimeSpeedUp::Evt_InputSpeed() {
    if (engine::Animator* a = ClickAnimator_.get()) a->SetTrigger("Click");
    timerEasyMode_ = timerEasyModeMax_;
    currentAmount_ += clickAmountAdd_;
}

void TimeSpeedUp::OnDisable() {
    // The scale is global and would stay raised once Update stops running.
    if (scaling_) engine::Time::set_timeScale(1);
    scaling_ = false;
}

void TimeSpeedUp::Update() {
    const float a = currentAmount_;
    auto pointer = [this](float degrees) {
        if (engine::GameObject* p = CoffeePointerImage_.get())
            p->transform().set_localEulerAngles({0, 0, degrees});
    };
    if (a <= 0) {
        currentAmount_ = 0;
        pointer(0);
        // The gauge ran dry: the speed it gave goes with it.
        if (scaling_) engine::Time::set_timeScale(1);
        scaling_ = false;
        return;
    }
    // A charge of 50 under the threshold gives 1 + 0.5 * 1.5 = 1.75. The flag still holds the last
    // frame's state, so the stronger multiplier starts one frame after the crossing.
    engine::Time::set_timeScale(
        1 + a / 100 * (exceededThreshold_ ? SpeedMultiplierOverThreshold_ : SpeedMultiplierUnderThreshold_));
    scaling_ = true;
    float d = 0;
    bool drain = true;
    if (a > ThresholdMax_) {
        // The floater shows once per crossing; the charge must fall back to the threshold before
        // it can show again.
        if (!exceededThreshold_) {
            exceededThreshold_ = true;
            if (Hollowbean::GameManager* gm = Hollowbean::GameManager::Instance()) {
                const engine::GameObject* at = BoostTextTransform_.get();
                gm->ShowBoostFloater("TIME BOOST!", at ? at->transform().position() : glm::vec3(0),
                                     Hollowbean::ImpressionType::positive, false);
            }
        }
        if (a > ThresholdOverMax_) {
            currentAmount_ = ThresholdOverMax_;
            drain = false;
        } else {
            d = DecreaseAmountOverThreshold_;
        }
    } else {
        exceededThreshold_ = false;
        // The early return above guarantees a charge over 0 here. A maximum of 1000 drains 10 per
        // second at 100 and 20 at 50.
        d = maxDecreasePerSecond_ / a;
    }
    decreaseAmount_ = d;
    if (drain) {
        if (timerEasyMode_ > 0) {
            currentAmount_ -= d / 3 * engine::Time::deltaTime();
            // The easy spell is counted in unscaled time, so a faster game does not shorten it.
            timerEasyMode_ -= engine::Time::unscaledDeltaTime();
        } else {
            currentAmount_ -= d * engine::Time::deltaTime();
        }
    }
    if (currentAmount_ <= 0) currentAmount_ = 0;
    // Half of a 120 maximum turns the pointer by 0.5 * 350 = 175 degrees, negated.
    pointer(ThresholdOverMax_ > 0 ? -(currentAmount_ / ThresholdOverMax_ * CircleLength_) : 0);
}
