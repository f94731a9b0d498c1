#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/PathSpline.h"
#include "engine/core/Descriptor.h"
#include "engine/core/Routine.h"

namespace Hollowbean {
class PickupItem;
}
namespace engine {
class Animator;
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The flying boosts and the timed boost they start. At intervals a pickup flies over the café on a
// road; a tapped one opens its offer, and a bought boost runs for a while: a profit factor, a faster
// floor, or a VIP as the next customer. One boost runs at a time; a new one replaces it.
class BoostController : public engine::Component {
    ENGINE_COMPONENT(BoostController)
  public:
    static constexpr int BOOST_POOLING_ID = 9;
    static constexpr int DEFAULT_BOOST = 1;
    static constexpr const char* CURRENT_INDEX_KEY = "BoostIndexFromSequence";
    enum class BoostType : int { NONE = 0, PROFITS = 1, TIMESCALE = 2, VIP = 3 };

    // One boost's definition. Definitions 0 (time, daily gift), 1 (default, tutorial), 2 (VIP) and 3
    // (profit, daily gift) have fixed roles.
    struct BoostStats {
        ENGINE_RECORD_BODY(BoostStats)
        std::string BoostName_;                // analytics "Name"
        std::string LocalizedBoostTitleName_;  // term of the bar's title
        engine::Handle<engine::GameObject> BoostIconTemplate;
        engine::Handle<engine::GameObject> BoostAppearanceTemplate;
        BoostController::BoostType BoostType_ = BoostController::BoostType::NONE;
        std::string BoostDescriptionLocString_;
        std::string BoostNameLocString_;
        float BoostAmount_ = 1;
        float BoostDurationMin_ = 10;
        float BoostDurationMax_ = 20;
        std::string BoostIcon_;  // the offer's picture
    };

    // Editor data.
    engine::Handle<engine::ui::CanvasGroup> BoostBar_;
    float BoostLifetime_ = 30;
    engine::Handle<engine::GameObject> IconParent_;
    engine::Handle<engine::ui::Text> Message_;
    engine::Handle<engine::ui::Image> FillDurationAmount_;
    std::vector<BoostStats> BoostsStats_;
    float FirstBoostDelay_ = 20;
    std::vector<engine::Handle<engine::PathSpline>> ShortRoads_, MediumRoads_, LongRoads_;
    engine::Handle<engine::PathSpline> TutorialRoad_;
    engine::Handle<engine::Animator> Vignette_;
    // Play minutes -> seconds between two pickups.
    engine::AnimationCurve TimeBetweenBoostsCurve_ = engine::AnimationCurve::Linear(0, 60, 600, 120);

    static BoostController* Instance();
    static bool& isViaTutorial();

    void StartBoost(const BoostStats& boost);
    // An index outside the list starts definition 1.
    void StartBoost(int boostId);
    void StartCountingCooldown() {
        waitForPopUpClose_ = false;
        ++cooldownsStarted_;
    }
    void TutorialSettings();
    void StartBoostTutorial();
    void AfterBoostTutorial();
    void LockBoostsForTutorial() { tutorialDone_ = false; }
    void UnlockBoostsAfterTutorial() { tutorialDone_ = true; }
    bool BoostTutorialCanBeDone() const;
    // What stands in for the feature tutorials' boost steps until they exist: the tutorial starts
    // itself in the first town once it can be done, and a tap on its pickup is its step's tap.
    void TutorialPickupTapped();

    bool HasBoost() const { return currentBoost_ != BoostType::NONE; }
    const std::vector<BoostStats>& BoostStatsProperty() const { return BoostsStats_; }
    const BoostStats& CurrentBoostFromSequence() const { return currentBoostFromSequence_; }
    bool IsBoostTutorialInProgress_() const { return isBoostTutorialInProgress_; }
    bool IsBoostTutorialWorks() const { return isBoostsTutorialWorks_; }
    void set_IsBoostTutorialWorks(bool value);
    void set_VignetteActive(bool value);
    // The offer screen's hide or close while the tutorial is unfinished ends it.
    void FinishBoostTutorialFromOffer();

    // The running boost, for the bar, the tests and the debug window.
    BoostType CurrentBoost() const { return currentBoost_; }
    float BoostTimeLeft() const { return boostTime_; }
    float CurrentBoostAmount() const { return currentBoostAmount_; }
    float CurrentTimeBetweenBoosts() const { return currentTimeBetweenBoosts_; }
    bool WaitingForPopUpClose() const { return waitForPopUpClose_; }
    const std::vector<int>& BoostsSequence() const { return boostsSequence_; }
    int SequenceIndex() const { return currentBoostFromSequenceIndex_; }
    // Parses a remote sequence text; anything but "[n,n,...]" gives the built-in sequence.
    static std::vector<int> ParseSequence(const std::string& text);
    const BoostStats& GetNextBoostFromSequence();
    engine::PathSpline* GetAppropriateRoad() const;
    bool BoostCanShowUp() const;
    float GetBoostCooldown() const;

    // What was started and sent, for the callers' checks.
    int boostsStarted() const { return boostsStarted_; }
    int pickupsSent() const { return pickupsSent_; }
    int cooldownsStarted() const { return cooldownsStarted_; }
    BoostType lastStartedType() const { return lastStarted_; }
    int lastStartedIndex() const { return lastStartedIndex_; }
    Hollowbean::PickupItem* tutorialPickup() const;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool pause) override { paused_ = pause; }

  private:
    void ReceiveRemoteBoostsSequence();
    void SpawnPickup();
    void EndRunningBoost();
    void FinishBoost(BoostType boostType, bool fromDuration);
    void ShowIcon(const BoostStats& boost);
    void SetFill(float v);
    void MaybeStartTutorialItself();
    engine::Routine WaitForNextPickupThenFinishTutorial();
    static engine::Routine FadeOutRoutine(engine::Handle<engine::ui::CanvasGroup> target, float fadeOutTime,
                                          float delay, bool useTimeScale);

    std::vector<int> boostsSequence_;
    BoostType currentBoost_ = BoostType::NONE;
    float currentBoostAmount_ = 0;
    float currentBoostMaxDuration_ = 0;
    float boostTime_ = 0;
    bool paused_ = false;
    std::vector<engine::Handle<engine::GameObject>> icons_;
    engine::Handle<engine::GameObject> newIcon_;
    bool isBoostTutorialInProgress_ = false;
    bool tutorialDone_ = true;
    bool isBoostsTutorialWorks_ = false;
    bool waitForPopUpClose_ = false;
    float currentTimeBetweenBoosts_ = 20;
    int currentBoostFromSequenceIndex_ = -1;
    BoostStats currentBoostFromSequence_;
    engine::Handle<engine::Component> tutorialBoost_;
    int boostsStarted_ = 0;
    int pickupsSent_ = 0;
    int cooldownsStarted_ = 0;
    BoostType lastStarted_ = BoostType::NONE;
    int lastStartedIndex_ = -1;
};
ENGINE_ENUM_RANGE(BoostController::BoostType, NONE, VIP)
