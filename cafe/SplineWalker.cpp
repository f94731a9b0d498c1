/*
 * Progress from 0 to 1 is turned into a place on the road, and subclasses decide what an arrival
 * means and which clock drives the walk. Update hands seconds to Step, which moves progress,
 * settles the ends by mode, calls RoadFinished where the walk ends, and places the object last.
 * The boosts change progress alone, so their effect shows at the next placement.
 */
#include "cafe/SplineWalker.h"

#include <algorithm>

#include "cafe/CoffeeCustomer.h"
#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeWaitress.h"
#include "cafe/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_DESCRIBE(SplineWalker, engine::Component, ENGINE_FIELD(spline_), ENGINE_FIELD(duration),
                ENGINE_FIELD(lookForward), ENGINE_FIELD(mode), ENGINE_FIELD(progress),
                ENGINE_FIELD(goingForward), ENGINE_FIELD(moving_), ENGINE_FIELD(positionOffset_),
                ENGINE_FIELD(AnimCurve_), ENGINE_FIELD(Trail_))

void SplineWalker::set_Spline(engine::PathSpline* road) {
    // A null road is stored too; the object then stays put, though Step still counts progress.
    spline_ = road;
    if (road) UpdatePosition();
}

void SplineWalker::set_Moving(bool value) {
    moving_ = value;
    if (value && Trail_) Trail_->Clear();
}

void SplineWalker::ChangeDirection(bool bValue) {
    moving_ = true;
    goingForward = bValue;
    if (Trail_) Trail_->Clear();
}

void SplineWalker::ResetProgress() {
    goingForward = true;
    progress = 0;
}

void SplineWalker::BoostProgress(float amount) {
    // The clamp keeps a push from ending the walk itself. Arrival needs progress beyond 1 or below
    // 0, which the next Step brings about.
    progress = std::clamp(progress + (goingForward ? amount : -amount), 0.0f, 1.0f);
}

void SplineWalker::BoostTime(float time) {
    // A road of no length is already walked by any push.
    const float amount = duration > 0 ? time / duration : (time > 0 ? 1.0f : 0.0f);
    // With a duration of 8, a push of 2 s moves progress by 0.25. The slower VIP pace in Step is
    // not applied here.
    progress = std::clamp(progress + (goingForward ? amount : -amount), 0.0f, 1.0f);
}

void SplineWalker::UpdatePosition() {
    const engine::PathSpline* road = spline_.get();
    if (!road) return;
    const glm::vec3 point = road->GetPoint(progress);
    // The offset changes sign on the way back, and the curve scales it by progress: with the
    // default curve it is nothing at 0 and full at 1.
    const glm::vec3 offset = goingForward ? positionOffset_ : -positionOffset_;
    transform().set_position(point + offset * AnimCurve_.Evaluate(progress));
    if (lookForward) {
        const glm::vec3 dir = road->GetDirection(progress);
        transform().LookAt(goingForward ? point + dir : point - dir);
    }
}

void SplineWalker::Update() {
    if (paused_ || !moving_) return;
    Step(Hollowbean::GameManager::FloorDeltaTime());
}

void SplineWalker::Step(float frameTime) {
    // A VIP takes three times as long: with a duration of 5, a frame of 0.3 s adds 0.06, or 0.02
    // for a VIP.
    const float step = frameTime / duration / (IsVip() ? 3.0f : 1.0f);
    if (goingForward) {
        progress += step;
        if (progress > 1) {
            switch (mode) {
                case SplineWalkerMode::Loop:
                    progress = 0;
                    break;
                case SplineWalkerMode::Once:
                    // Set before the call, so that whatever RoadFinished does to progress stands.
                    progress = 1;
                    RoadFinished(true);
                    break;
                case SplineWalkerMode::PingPong:
                case SplineWalkerMode::PingPongLoop:
                    goingForward = false;
                    // The overshoot is reflected back onto the road: 1.1 becomes 0.9.
                    progress = 2 - progress;
                    break;
            }
        }
    } else {
        progress -= step;
        if (progress < 0) {
            if (mode == SplineWalkerMode::PingPongLoop) {
                goingForward = true;
                progress = 0;
            } else {
                // Every mode but PingPongLoop ends its backward walk here, Loop included.
                RoadFinished(false);
            }
        }
    }
    // Runs after RoadFinished, so it uses the progress and direction the callback left behind.
    UpdatePosition();
}

void SplineWalker::RoadFinished(bool) {
    moving_ = false;
}

namespace Hollowbean {

ENGINE_DESCRIBE(CustomerWalker, SplineWalker, ENGINE_FIELD(Customer_))
ENGINE_DESCRIBE(WaitressWalker, SplineWalker, ENGINE_FIELD(Waitress_))
ENGINE_DESCRIBE(BoostWalker, SplineWalker)

bool CustomerWalker::IsVip() const {
    return Customer_ && Customer_->IsVip;
}

void CustomerWalker::RoadFinished(bool bValue) {
    // The base is not called: the customer stops its walker itself.
    CoffeeCustomer* customer = Customer_.get();
    if (!customer) return;
    if (bValue) {
        customer->WalkToTableFinished();
    } else {
        CoffeeShop::CustomerAbandonedShop(customer);
        customer->ResetCustomer();
    }
}

void WaitressWalker::RoadFinished(bool bValue) {
    // The base stops the walker first; called last, it would halt a new walk started by the
    // waitress's callback.
    SplineWalker::RoadFinished(bValue);
    CoffeeWaitress* waitress = Waitress_.get();
    if (!waitress) return;
    if (bValue)
        waitress->WalkToTableFinished();
    else
        waitress->WalkToBarFinished();
}

void BoostWalker::Update() {
    if (paused_ || !moving_) return;
    Step(engine::Time::deltaTime());
}

}  // namespace Hollowbean
