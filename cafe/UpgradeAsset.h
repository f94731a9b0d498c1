#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Descriptor.h"

namespace Hollowbean {

// The five kinds of upgrade a café can buy.
enum class UpgradeType : int { seat = 0, waitress = 1, manager = 2, generator = 3, tapBoost = 4 };
}  // namespace Hollowbean
ENGINE_ENUM_RANGE(Hollowbean::UpgradeType, seat, tapBoost)
namespace Hollowbean {

// One level of an upgrade table: what reaching it costs, in the town's currency.
class UpgradeAsset : public engine::DataAsset {
    ENGINE_ASSET(UpgradeAsset)
  public:
    float upgradeCost_ = 0;
    float UpgradeCost() const { return upgradeCost_; }
};

class WaitressUpgrade : public UpgradeAsset {
    ENGINE_ASSET(WaitressUpgrade)
  public:
    int WaitressAmount_ = 1;  // total waitresses at this level
    float TimeToArrive_ = 0;
    int WaitressAmount() const { return WaitressAmount_; }
    float TimeToArrive() const { return TimeToArrive_; }
};

class ManagerUpgrade : public UpgradeAsset {
    ENGINE_ASSET(ManagerUpgrade)
  public:
    float CoffeeCreationSpeed_ = 1;
    float CoffeeCreationSpeed() const { return CoffeeCreationSpeed_; }
};

class CoffeeGeneratorUpgrade : public UpgradeAsset {
    ENGINE_ASSET(CoffeeGeneratorUpgrade)
  public:
    int CoffeeMadePerOverflow_ = 1;    // cups added per finished brew
    int NumberOfAvailableCoffee_ = 1;  // most cups the machine holds
    int CoffeeMadePerOverflow() const { return CoffeeMadePerOverflow_; }
    int NumberOfAvailableCoffee() const { return NumberOfAvailableCoffee_; }
};

class TapBoostUpgrade : public UpgradeAsset {
    ENGINE_ASSET(TapBoostUpgrade)
  public:
    float BoostWaitressValue_ = 0.1f;
    float BoostGeneratorValue_ = 0.1f;
    float BoostCustomerValue_ = 0.1f;
    float BoostTimeScaleValue_ = 0.5f;
    float BoostTimeScaleDuration_ = 0.5f;
    float IdleEarnMoneyScaleValue_ = 1;
    // Shapes the rush: by the time since the last tap, and by how few taps came in the last 2 s.
    engine::AnimationCurve RushCurve_ = engine::AnimationCurve::EaseInOut(0, 0, 0.5f, 1);
    float BoostWaitressValue() const { return BoostWaitressValue_; }
    float BoostGeneratorValue() const { return BoostGeneratorValue_; }
    float BoostCustomerValue() const { return BoostCustomerValue_; }
    float BoostTimeScaleValue() const { return BoostTimeScaleValue_; }
    float BoostTimeScaleDuration() const { return BoostTimeScaleDuration_; }
    const engine::AnimationCurve& RushCurve() const { return RushCurve_; }
};

}  // namespace Hollowbean
