#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Descriptor.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

// The walking VIP: after a declined VIP offer the VIP strolls once across the café; a tap on it
// opens the offer again. Leaving unanswered lets the next flying boost come.
class IgnoredVIP : public engine::Component {
    ENGINE_COMPONENT(IgnoredVIP)
  public:
    float Speed_ = 2.5f;
    engine::Handle<engine::Animator> animation_;
    // Where the walk starts (right) and ends (left): their world x is taken at each spawn.
    engine::Handle<engine::GameObject> StartPosRect_, EndPosRect_;
    engine::AnimationCurve RotationCurve_ = engine::AnimationCurve::Constant(0, 1, 0);

    static IgnoredVIP* THIS();
    static void Click();
    void Spawn();
    void DestroyMe();
    void StartMoving();
    bool IsMoving() const { return isMoving_; }
    bool Spawned() const { return spawned_; }
    float StartPosistion() const { return startPosistion_; }
    float FinishPosition() const { return finishPosition_; }

    void Awake() override;
    void Update() override;

  private:
    engine::Routine StartWalking();
    engine::Routine DestroyVIP();
    engine::Routine TapSequence();
    engine::GameObject* Visual() const;
    void SetCollider(bool on);

    float startPosistion_ = 0, finishPosition_ = 0;
    float markerStart_ = 0, markerEnd_ = 0;
    bool isMoving_ = false;
    bool isDestroying_ = false;
    bool spawned_ = false;
    int tapped_ = 0;
};
