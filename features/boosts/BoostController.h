#pragma once
#include <vector>

#include "engine/anim/PathSpline.h"
#include "engine/core/Descriptor.h"

namespace Hollowbean {
class PickupItem;
}

// Stand-in until the flying boosts arrive: flies none; keeps the definitions and sends the tutorial pickup.
class BoostController : public engine::Component {
    ENGINE_COMPONENT(BoostController)
  public:
    static constexpr int BOOST_POOLING_ID = 9;
    enum class BoostType : int { NONE = 0, PROFITS = 1, TIMESCALE = 2, VIP = 3 };
    // One boost's definition.
    struct BoostStats {
        ENGINE_RECORD_BODY(BoostStats)
        BoostController::BoostType BoostType = BoostController::BoostType::NONE;
        // Shown on the flying pickup; matched to the pickup's appearances by its name.
        engine::Handle<engine::GameObject> BoostAppearanceTemplate;
        float MinDuration = 10;
        float MaxDuration = 20;
        float Multiplier = 2;
    };

    std::vector<BoostStats> Boosts_;
    float BoostLifetime_ = 5;
    engine::Handle<engine::PathSpline> TutorialRoad_;

    static BoostController* Instance();
    static bool& isViaTutorial();
    bool IsBoostTutorialInProgress_() const { return false; }

    void StartBoost(const BoostStats& boost);
    // An index outside the list starts definition 1.
    void StartBoost(int boostId);
    void StartCountingCooldown() { ++cooldownsStarted_; }
    void TutorialSettings();
    void AfterBoostTutorial();

    // What was started, for the callers' checks.
    int boostsStarted() const { return boostsStarted_; }
    BoostType lastStartedType() const { return lastStarted_; }
    int lastStartedIndex() const { return lastStartedIndex_; }
    int cooldownsStarted() const { return cooldownsStarted_; }
    Hollowbean::PickupItem* tutorialPickup() const;

    void Awake() override;

  private:
    int boostsStarted_ = 0;
    BoostType lastStarted_ = BoostType::NONE;
    int lastStartedIndex_ = -1;
    int cooldownsStarted_ = 0;
    engine::Handle<engine::Component> tutorialPickup_;
};
