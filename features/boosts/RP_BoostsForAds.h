#pragma once
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "foundation/PopUpWidget.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

// The advert boost and its ladder: each of the first four steps adds minutes of doubled profits in
// the current town; the last step pays gems and locks the ladder for a day. The end of each town's
// boost is stored, so the boost carries across restarts and town switches.
class RP_BoostsForAds : public PopUpWidget {
    ENGINE_COMPONENT(RP_BoostsForAds)
  public:
    static RP_BoostsForAds* THIS();
    // The coffee price's factor: `multiplier` while the boost runs, 1 otherwise.
    static int& BOOST_FOR_AD_MULTIPLIER();
    // Minutes left of the boost; setting 0 or less ends it.
    static float BOOST_TIME();
    static void set_BOOST_TIME(float value);
    static void ActivateBoost(float time);
    static void EndBoost();
    // Seconds of an absence that ended now and lasted `absenceSeconds` during which town's boost ran.
    static double BoostedSecondsOfAbsence(double absenceSeconds, int town);

    int multiplier = 2;
    int maxStep = 7;
    float stepTime = 5;
    int gemsReward = 10;
    engine::Handle<engine::GameObject> boostsSection;
    engine::Handle<engine::GameObject> nextStepButton;
    engine::Handle<engine::ui::Slider> slider;
    engine::Handle<engine::ui::Slider> sliderSteps;
    engine::Handle<engine::ui::Text> currentBoostTimer;
    engine::Handle<engine::ui::Text> boostValue;

    int MaxStep() const { return maxStep; }
    int CurrentStepOfBoost() const { return currentStepOfBoost_; }
    bool DecreaseTimeActive() const { return decreaseTimeActive_; }

    void Show() override;
    void Hide() override;
    void ChangeBoostSection(int state);
    void UpdateBoostTimer();
    void IncreaseStepAndActivateBoost();
    // The step button: a step for a rewarded advert.
    void NextStep();
    void RefreshSlider();

    void Awake() override;

  private:
    engine::Routine DecreaseTime();
    void StartCountdown();
    void SetStepsSlider(float v);

    float boostTime_ = 0;
    bool decreaseTimeActive_ = false;
    int currentStepOfBoost_ = 0;
    engine::DateTime currentTime_;
};
