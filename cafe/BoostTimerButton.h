#pragma once
#include "engine/core/Descriptor.h"

namespace engine {
class Animator;
}

namespace Hollowbean {

// The dial on the pot: its hand turns once per `RotationDuration_` seconds at normal speed and
// faster while the floor is sped up, easing towards the game speed it shows.
class BoostTimerButton : public engine::Component {
    ENGINE_COMPONENT(BoostTimerButton)
  public:
    engine::Handle<engine::GameObject> Pointer_;
    float RotationDuration_ = 5;
    float BoostModifier_ = 2;
    float BoostEasing_ = 0.9f;
    float currentModifier_ = 1;
    engine::Handle<engine::Animator> Animator_;

    // A pot tap's push: a share of a turn, or seconds worth of turning.
    void BoostProgress(float progress) { Turn(progress); }
    void BoostTime(float time) { Turn(time / RotationDuration_); }

    void Awake() override;
    void Update() override;

  private:
    void Turn(float turns);
};

}  // namespace Hollowbean
