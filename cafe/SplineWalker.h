#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PathSpline.h"
#include "engine/core/Descriptor.h"

enum class SplineWalkerMode : int { Once = 0, Loop = 1, PingPong = 2, PingPongLoop = 3 };

// Moves its object along a road from 0 to 1 (or back) over `duration` seconds of floor time.
class SplineWalker : public engine::Component {
    ENGINE_COMPONENT(SplineWalker)
  public:
    engine::Handle<engine::PathSpline> spline_;
    float duration = 0;
    bool lookForward = false;
    SplineWalkerMode mode = SplineWalkerMode::Once;
    float progress = 0;
    bool goingForward = true;
    bool paused_ = false;
    bool moving_ = false;
    glm::vec3 positionOffset_{0, 0, 0};
    engine::AnimationCurve AnimCurve_ = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Handle<engine::TrailRenderer> Trail_;

    engine::PathSpline* Spline() const { return spline_.get(); }
    void set_Spline(engine::PathSpline* road);
    bool Moving() const { return moving_; }
    void set_Moving(bool value);

    void ChangeDirection(bool bValue);
    void ResetProgress();
    void BoostProgress(float progress);
    void BoostTime(float time);
    void UpdatePosition();

    virtual bool IsVip() const { return false; }
    void Update() override;
    void OnApplicationPause(bool pause) override { paused_ = pause; }

  protected:
    // Called with true when a forward walk passes the end, with false when a backward one passes the start.
    virtual void RoadFinished(bool bValue);
    // One step of `frameTime` seconds along the road.
    void Step(float frameTime);
};

namespace Hollowbean {

class CoffeeCustomer;
class CoffeeWaitress;

class CustomerWalker : public SplineWalker {
    ENGINE_COMPONENT(CustomerWalker)
  public:
    engine::Handle<CoffeeCustomer> Customer_;
    bool IsVip() const override;

  protected:
    void RoadFinished(bool bValue) override;
};

class WaitressWalker : public SplineWalker {
    ENGINE_COMPONENT(WaitressWalker)
  public:
    engine::Handle<CoffeeWaitress> Waitress_;

  protected:
    void RoadFinished(bool bValue) override;
};

// Flying pickups keep their pace when the floor is sped up.
class BoostWalker : public SplineWalker {
    ENGINE_COMPONENT(BoostWalker)
  public:
    void Update() override;
};

}  // namespace Hollowbean
