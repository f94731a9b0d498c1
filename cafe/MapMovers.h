#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Descriptor.h"

class spinningGlobe;
namespace engine::ui {
class RectTransform;
}

namespace Hollowbean {

// A cloud of the map screen drifting sideways; a fast turn of the globe sends it the other way,
// easing in along `ChangeDirection_`.
class MovingCloud : public engine::Component {
    ENGINE_COMPONENT(MovingCloud)
  public:
    float Speed_ = 20;  // units per second
    engine::AnimationCurve ChangeDirection_ = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float ChangeDirectionSpeed_ = 1;  // seconds the curve takes
    int LastSide_ = 1;
    float CurrentTimeOfChangeDirection_ = 0;

    void OnEnable() override;
    void Update() override;

  private:
    engine::Handle<engine::ui::RectTransform> Trans_;
    engine::Handle<::spinningGlobe> spinningGlobe_;
};

// A plane or a balloon circling the globe about its own x axis.
class MovingObjectAroundEarth : public engine::Component {
    ENGINE_COMPONENT(MovingObjectAroundEarth)
  public:
    float Speed_ = 5;
    bool RandomDirection_ = false;
    bool RandomPosition_ = false;

    void OnEnable() override;
    void Update() override;
};

}  // namespace Hollowbean
