#pragma once
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Descriptor.h"

class SplineWalker;

namespace Hollowbean {

class CoffeeCustomer;
class WaitressUpgrade;

// Carries a cup from the bar to a seated customer along the table's road, then walks back.
class CoffeeWaitress : public engine::Component {
    ENGINE_COMPONENT(CoffeeWaitress)
  public:
    engine::Handle<SplineWalker> SplineWalker_;
    engine::Handle<engine::Animator> WaitressAnimator_;
    engine::Handle<engine::ParticleSystem> BoredMessage_;
    float BoredDuration_ = 5;
    engine::Handle<engine::GameObject> CoffeCup_;
    bool isBusy_ = false;
    float WalkingToTime_ = 0;
    float WalkingBackTime_ = 0;
    float MinimumScale_ = 1;
    float MaximumScale_ = 1.3f;
    float BeginScaling_ = -3.5f;
    float EndScaling_ = -7;
    float CurrentScale_ = 1;
    engine::Handle<CoffeeCustomer> customer_;
    float boredTimer_ = 0;

    bool IsBusy() const { return isBusy_; }
    float BoredDuration() const { return BoredDuration_; }

    void SetWaitingPosition(engine::GameObject* waitingPoint);
    void InitWaitress(const WaitressUpgrade* upgrade);
    void GiveOrder(CoffeeCustomer* customer);
    void CarryCoffee();
    void WalkToTableFinished() { GiveCoffeeToCustomer(); }
    void GiveCoffeeToCustomer();
    void ReturnToBar();
    void WalkToBarFinished();
    void StartBoredMessageDelay();
    void HideBoredMessage();
    void StopWaitress();

    void Update() override;

  private:
    engine::Routine ShowBoredMessage();
    void ShowCup(bool show);
    // Sets off along her road: to the table, or back to the bar.
    void Walk(float duration, bool towardsTable);
    engine::RoutineHandle boredRoutine_;
};

}  // namespace Hollowbean
