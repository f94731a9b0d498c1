#pragma once
#include <vector>
#include "engine/render/DepthScale.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Descriptor.h"

class TableSpace;
class SplineWalker;

namespace Hollowbean {

class CoffeeTable;

// A pooled visitor: books a seat, walks in, waits for a cup, drinks, pays and walks back out.
class CoffeeCustomer : public engine::Component {
    ENGINE_COMPONENT(CoffeeCustomer)
  public:
    enum class State : int {
        NotCreated = 0,
        WalkingToTable = 1,
        WaitingForCoffee = 2,
        Drinking = 3,
        WalkingToExit = 4
    };

    engine::Handle<SplineWalker> SplineWalker_;
    engine::Handle<engine::Animator> CustomerAnimator_;
    engine::Handle<engine::ParticleSystem> BoredMessage_;
    float BoredDuration_ = 15;
    engine::Handle<engine::GameObject> NormalModel_;
    engine::Handle<engine::GameObject> VipModel_;
    State CurrentState = State::NotCreated;
    bool waitingForCoffee_ = false;
    bool IsVip = false;
    float DrinkingTime_ = 4;
    float WalkingInTime_ = 0;
    float WalkingOutTime_ = 0;
    float MinimumScale_ = 0.8f;
    float MaximumScale_ = 1;
    float BeginScaling_ = 9;
    float EndScaling_ = 5.5f;
    float CurrentScale_ = 1;
    engine::Handle<CoffeeTable> table_;
    engine::Handle<TableSpace> occupiedSpace_;
    float drinkingTimer_ = 0;
    float boredTimer_ = 0;

    // Every customer object made since the game started; entries of earlier cafés read as null.
    static std::vector<engine::Handle<CoffeeCustomer>>& CUSTOMERS();

    float BoredDuration() const { return BoredDuration_; }
    bool IsWaitingForCoffee() const { return waitingForCoffee_; }
    float WalkingInTime() const { return WalkingInTime_; }
    void set_WalkingInTime(float value) { WalkingInTime_ = value; }
    CoffeeTable* Table() const;
    TableSpace* OccupiedSpace() const;

    void InitCustomer(CoffeeTable* table);
    void WalkToTableFinished();
    void StartBoredMessageDelay();
    void HideBoredMessage();
    void AcquiredCoffee();
    void DrinkingFinished();
    void LeaveCafe();
    void ResetCustomer();
    void LeftCafe();
    void WalkToExitFinished() { LeftCafe(); }
    void WaitForCoffee() { waitingForCoffee_ = true; }
    void SetToVip();
    void SetToNormal();
    void Happy();

    // The pot boost's reach into a visit.
    void BoostProgress(float progress);
    void BoostTime(float time);
    void ShowBoost() {}

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    engine::Routine ShowBoredMessage();
    engine::Routine UpdateDrinking();
    void ShowModel(bool vip);
    engine::RoutineHandle boredRoutine_;
};

// The depth rule of floor figures: nearer the camera (lower z) is larger, held at the range's ends.
using engine::DepthScale;

}  // namespace Hollowbean
