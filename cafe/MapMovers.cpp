/*
 * Moves the decorations of the map screen a little each frame. A cloud slides along x, its
 * direction kept in `LastSide_` and its speed eased by a curve over a timer that restarts when the
 * globe is spun the other way. The other mover takes optional random angles when enabled and then
 * keeps turning about its x axis.
 */
#include "cafe/MapMovers.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/ui/RectTransform.h"
#include "features/map/spinningGlobe.h"
#include "foundation/CaffeeReferences.h"

namespace Hollowbean {

ENGINE_DESCRIBE(MovingCloud, engine::Component, ENGINE_FIELD(Speed_), ENGINE_FIELD(ChangeDirection_),
                ENGINE_FIELD(ChangeDirectionSpeed_), ENGINE_FIELD(LastSide_))
ENGINE_DESCRIBE(MovingObjectAroundEarth, engine::Component, ENGINE_FIELD(Speed_),
                ENGINE_FIELD(RandomDirection_), ENGINE_FIELD(RandomPosition_))

void MovingCloud::OnEnable() {
    Trans_ = gameObject()->GetComponent<engine::ui::RectTransform>();
    // Starts the timer at its full length, so the cloud moves at the curve's end value at once
    // instead of easing in.
    CurrentTimeOfChangeDirection_ = ChangeDirectionSpeed_;
    glm::vec3 p = transform().localPosition();
    p.x = 0;
    transform().set_localPosition(p);
    if (auto* refs = CaffeeReferences::Instance()) spinningGlobe_ = refs->SpinningGlobe();
}

void MovingCloud::Update() {
    const float dt = engine::Time::deltaTime();
    CurrentTimeOfChangeDirection_ += dt;
    if (const ::spinningGlobe* globe = spinningGlobe_.get()) {
        const float step = globe->RotationFrameDifference();
        // Steps within 0.3 either way leave the direction alone, so a slow or trembling globe does
        // not keep restarting the curve.
        if (std::abs(step) > 0.3f) {
            const int side = step > 0 ? 1 : -1;
            // Must compare before `LastSide_` is overwritten; a further spin to the same side lets
            // the curve run on.
            if (side != LastSide_) CurrentTimeOfChangeDirection_ = 0;
            LastSide_ = side;
        }
    }
    // A zero length would divide by zero: the curve then stands at its end.
    const float t = ChangeDirectionSpeed_ > 0 ? CurrentTimeOfChangeDirection_ / ChangeDirectionSpeed_ : 1;
    transform().Translate({ChangeDirection_.Evaluate(t) * LastSide_ * Speed_ * dt, 0, 0});
    if (engine::ui::RectTransform* rt = Trans_.get()) {
        const float h = rt->rect().height;
        rt->SetInsetAndSizeFromParentEdge(engine::ui::RectTransform::Edge::Top, 0, h);
        rt->SetInsetAndSizeFromParentEdge(engine::ui::RectTransform::Edge::Bottom, 0, h);
    }
}

void MovingObjectAroundEarth::OnEnable() {
    auto& random = engine::Random::Shared();
    glm::vec3 e = transform().localEulerAngles();
    if (RandomDirection_) {
        e.z = static_cast<float>(random.Range(0, 360));
        transform().set_localEulerAngles(e);
    }
    if (RandomPosition_) {
        // `e` still holds the z drawn above, so with both flags set this second write keeps it.
        e.x = static_cast<float>(random.Range(0, 360));
        e.y = static_cast<float>(random.Range(0, 360));
        transform().set_localEulerAngles(e);
    }
}

void MovingObjectAroundEarth::Update() {
    // With the default speed of 5 this is 50 degrees a second, a full turn in 7.2 seconds.
    transform().Rotate({10 * Speed_ * engine::Time::deltaTime(), 0, 0});
}

}  // namespace Hollowbean
