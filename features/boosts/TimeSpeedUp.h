#pragma once
#include "engine/core/Descriptor.h"

namespace engine {
class Animator;
}

// A tap gauge that speeds the whole game while it holds charge: slowly draining below its threshold,
// faster above it, clamped at its maximum. Once it runs dry the time scale is put back to 1.
class TimeSpeedUp : public engine::Component {
    ENGINE_COMPONENT(TimeSpeedUp)
  public:
    engine::Handle<engine::GameObject> CoffeePointerImage_;
    engine::Handle<engine::Animator> ClickAnimator_;
    engine::Handle<engine::GameObject> BoostTextTransform_;
    float clickAmountAdd_ = 20;
    float maxDecreasePerSecond_ = 1000;
    float DecreaseAmountOverThreshold_ = 30;
    float decreaseAmount_ = 0;
    float timerEasyModeMax_ = 0.7f;
    float currentAmount_ = 0;
    float ThresholdMax_ = 100;
    float ThresholdOverMax_ = 120;
    float CircleLength_ = 350;
    float SpeedMultiplierOverThreshold_ = 3.5f;
    float SpeedMultiplierUnderThreshold_ = 1.5f;

    void Evt_InputSpeed();
    bool exceededThreshold() const { return exceededThreshold_; }
    void Update() override;
    void OnDisable() override;

  private:
    float timerEasyMode_ = 0;
    bool exceededThreshold_ = false;
    bool scaling_ = false;  // this gauge set the time scale and owes it back
};
