#pragma once
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"

namespace Hollowbean {
class PickupItemInput;
}
namespace engine {
class Animator;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// A tap-to-charge boost: after an idle pause the button charges while the player taps it and drains
// while they stop; a full charge starts a boost drawn from a weighted table, for a random time.
class BoostGameButton : public engine::Component {
    ENGINE_COMPONENT(BoostGameButton)
  public:
    enum class BoostType : int { NONE = 0, PROFITS = 1, TIMESCALE = 2 };
    enum class workingState : int { IDLE = 0, CHARGE = 1, BOOSTING = 2 };
    struct BoostStats {
        ENGINE_RECORD_BODY(BoostStats)
        std::string BoostName_;
        std::string BoostIcon_;
        BoostGameButton::BoostType BoostType_ = BoostGameButton::BoostType::PROFITS;
        float BoostAmount_ = 1;
        float BoostDurationMin_ = 10, BoostDurationMax_ = 20;
        float BoostChancePercentage_ = 0;
        float boostChancePercentageCumulative_ = 0;
        void SetPercentageCumulative(float v) { boostChancePercentageCumulative_ = v; }
    };

    engine::Handle<Hollowbean::PickupItemInput> ItemInput_;
    engine::Handle<engine::ui::Image> FillChargeAmount_;
    engine::Handle<engine::ui::Image> Icon_;
    engine::Handle<engine::ui::Text> Value_;
    engine::Handle<engine::ui::Text> Message_;
    float AutoDropAmountSubtrct_ = 5;
    engine::Handle<engine::ui::Image> FillDurationAmount_;
    engine::Handle<engine::Animator> ClickAnimator_;
    float ClickAmountAdd_ = 20;
    float BoostDone_ = 100;
    std::vector<BoostStats> BoostsStats_;
    BoostStats DefaultBoost_;
    float IdleDuration_ = 5;

    void Evt_ButtonDown();
    bool HasBoost() const { return currentBoost_ != BoostType::NONE; }
    workingState state() const { return state_; }
    float charge() const { return currentChargeAmount_; }
    const BoostStats& nextBoost() const { return nextBoost_; }
    float boostTime() const { return boostTime_; }
    // The draw at r in [0, 100]: the first entry whose running total exceeds r, else the default.
    const BoostStats& Draw(float r) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void CalculateCumulative();
    void StartIdle();
    void StartCharging();
    void StartButtonBoost();
    void EndButtonBoost();
    void SetRouterState(const std::string& state);

    workingState state_ = workingState::IDLE;
    float idleTime_ = 0, currentChargeAmount_ = 0, currentChargeImageFillAmount_ = 0, displayedFill_ = 0;
    BoostType currentBoost_ = BoostType::NONE;
    BoostStats nextBoost_;
    float currentBoostAmount_ = 0, currentBoostMaxDuration_ = 0, boostTime_ = 0;
};
ENGINE_ENUM_RANGE(BoostGameButton::BoostType, NONE, TIMESCALE)
