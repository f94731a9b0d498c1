/*
 * Keeps an advert boost as minutes left in boostTime_ and a price factor in shared process state,
 * and ties both to a step ladder. NextStep asks for a rewarded advert, whose callback runs
 * IncreaseStepAndActivateBoost; that stores the step and the new end time, then ActivateBoost
 * raises the factor and starts DecreaseTime. That loop takes off a second at a time through
 * set_BOOST_TIME, which puts the factor back to 1 at zero. Awake rebuilds the state from
 * GameProgress and has to run first, because the static functions work on the instance it
 * registers.
 */
#include "features/boosts/RP_BoostsForAds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/adverts/AdvertPopup.h"

namespace {
struct RP_BoostsForAdsStatics {
    engine::Handle<RP_BoostsForAds> instance;
    int boostForAdMultiplier = 1;
};
RP_BoostsForAdsStatics& S() {
    return engine::ProcessState::Get<RP_BoostsForAdsStatics>();
}
using Hollowbean::GameProgress;

// Minutes the stored end of `town` still holds. The clock can only have moved on since the café
// last wrote its time of leaving, so a clock set back never lengthens the boost beyond that.
double StoredMinutesLeft(int town) {
    const engine::DateTime end = GameProgress::GetTimeStampForEndBoostForAd(town);
    const engine::DateTime now = engine::DateTimeNow();
    if (end <= now) return 0;
    double left = (end - now).TotalMinutes();
    const engine::DateTime seen = GameProgress::GetTimeStampForCafeExit();
    // Example: the café was left at 12:00 with the end at 12:10, and the clock now says 11:50. The
    // plain difference is 20 minutes, but the end less the time of leaving is 10, so 10 is
    // returned.
    if (seen > now) left = std::max(0.0, std::min(left, (end - seen).TotalMinutes()));
    return left;
}
}  // namespace

ENGINE_DESCRIBE(RP_BoostsForAds, PopUpWidget, ENGINE_FIELD(multiplier), ENGINE_FIELD(maxStep),
                ENGINE_FIELD(stepTime), ENGINE_FIELD(gemsReward), ENGINE_FIELD(boostsSection),
                ENGINE_FIELD(nextStepButton), ENGINE_FIELD(slider), ENGINE_FIELD(sliderSteps),
                ENGINE_FIELD(currentBoostTimer), ENGINE_FIELD(boostValue), ENGINE_METHOD(NextStep),
                ENGINE_METHOD(IncreaseStepAndActivateBoost), ENGINE_METHOD(ChangeBoostSection),
                ENGINE_METHOD(RefreshSlider))

RP_BoostsForAds* RP_BoostsForAds::THIS() {
    return S().instance.get();
}
int& RP_BoostsForAds::BOOST_FOR_AD_MULTIPLIER() {
    return S().boostForAdMultiplier;
}
float RP_BoostsForAds::BOOST_TIME() {
    const RP_BoostsForAds* p = THIS();
    return p ? p->boostTime_ : 0;
}

void RP_BoostsForAds::set_BOOST_TIME(float value) {
    RP_BoostsForAds* p = THIS();
    if (!p) return;
    // A value that is not finite ends the boost just as zero does, so it never reaches the
    // countdown or the timer text.
    if (!std::isfinite(value) || value <= 0) {
        EndBoost();
        p->boostTime_ = 0;
    } else if (p->boostTime_ <= 0) {
        // Nothing is left at this point, so adding the value in ActivateBoost equals setting it,
        // and the factor and countdown start as well.
        ActivateBoost(value);
    } else {
        p->boostTime_ = value;
    }
}

void RP_BoostsForAds::ActivateBoost(float time) {
    RP_BoostsForAds* p = THIS();
    if (!p) return;
    BOOST_FOR_AD_MULTIPLIER() = std::max(1, p->multiplier);
    p->boostTime_ += std::isfinite(time) ? std::max(0.0f, time) : 0.0f;
    // One loop serves all added minutes; a second one would take two seconds off for each second
    // that passes.
    if (!p->decreaseTimeActive_) p->StartCountdown();
}

void RP_BoostsForAds::EndBoost() {
    // Only the factor is reset here; the minutes are cleared by set_BOOST_TIME after this call.
    BOOST_FOR_AD_MULTIPLIER() = 1;
}

double RP_BoostsForAds::BoostedSecondsOfAbsence(double absenceSeconds, int town) {
    if (!std::isfinite(absenceSeconds) || absenceSeconds <= 0) return 0;
    const engine::DateTime end = GameProgress::GetTimeStampForEndBoostForAd(town);
    // The absence is taken to end now, so its start is the current time less its length. For 600
    // seconds ending at 12:10 the start is 12:00, and a boost that ended at 12:04 covers 240 of
    // them.
    const engine::DateTime left = engine::DateTimeNow().AddSeconds(-absenceSeconds);
    if (end <= left) return 0;
    return std::min(absenceSeconds, (end - left).TotalSeconds());
}

void RP_BoostsForAds::Awake() {
    S().instance = this;
    // The stored step is brought into 0 to maxStep, so a ladder that has since been shortened
    // counts as finished instead of overrun.
    currentStepOfBoost_ = std::clamp(GameProgress::GetBoostForAdSteps(), 0, std::max(0, maxStep));
    boostTime_ = 0;
    const double left = StoredMinutesLeft(GameProgress::CurrentCafe());
    if (left > 0) {
        boostTime_ = static_cast<float>(left);
        // The factor first: a boost with less than its first second left ends in the countdown's
        // first pass, and that end must leave the factor at 1.
        BOOST_FOR_AD_MULTIPLIER() = std::max(1, multiplier);
        StartCountdown();
    } else {
        BOOST_FOR_AD_MULTIPLIER() = 1;
    }
    // Seven steps of 0.14 make only 0.98, so a finished ladder asks for a huge value, which
    // SetStepsSlider cuts to the slider's own maximum.
    SetStepsSlider(currentStepOfBoost_ >= maxStep ? 1e9f : currentStepOfBoost_ * 0.14f);
}

void RP_BoostsForAds::StartCountdown() {
    // On an inactive object no loop is started and the flag stays false, so a later ActivateBoost
    // can try again.
    if (!gameObject()->activeInHierarchy()) return;
    decreaseTimeActive_ = true;
    StartCoroutine(DecreaseTime());
}

// Counted in real seconds: a sped-up floor does not use the boost faster than its stored end.
engine::Routine RP_BoostsForAds::DecreaseTime() {
    while (true) {
        // The time is kept in minutes, so one second is 1/60. The timer is updated before the exit
        // test because that call also clears decreaseTimeActive_ at zero.
        set_BOOST_TIME(BOOST_TIME() - 1.0f / 60);
        UpdateBoostTimer();
        if (BOOST_TIME() <= 0) co_return;
        co_await engine::WaitForSecondsRealtime(1);
    }
}

void RP_BoostsForAds::UpdateBoostTimer() {
    engine::ui::Text* t = currentBoostTimer.get();
    if (BOOST_TIME() <= 0) {
        // Cleared even when there is no text to write, or the next boost would find the flag set
        // and start no countdown.
        decreaseTimeActive_ = false;
        if (t) t->text = engine::Localization::GetTranslation("BOOSTS_FOR_ADS_INACTIVE");
        return;
    }
    if (!t) return;
    // Rounded to whole seconds: 2.5 minutes become 150 and read 00:02:30. The hours wrap at 24, so
    // each part has two digits and the buffer is large enough.
    const long long total = std::llround(static_cast<double>(BOOST_TIME()) * 60.0);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (total / 3600) % 24, (total / 60) % 60,
                  total % 60);
    t->text = buf;
}

void RP_BoostsForAds::Show() {
    if (engine::GameObject* s = boostsSection.get()) s->SetActive(true);
    // A finished ladder opens again a day after it was finished (by the device clock; a clock set
    // back only makes the wait longer).
    if (currentStepOfBoost_ >= maxStep && engine::DateTimeNow() >= GameProgress::GetBoostForAdTime() &&
        GameProgress::GetBoostForAdTime() != engine::DateTime::Zero()) {
        // The reset comes before the button is set below, so a reopened ladder can be used in this
        // same showing.
        currentStepOfBoost_ = 0;
        GameProgress::SetBoostForAdSteps(0);
        SetStepsSlider(0);
    }
    if (engine::GameObject* b = nextStepButton.get())
        if (auto* button = b->GetComponent<engine::ui::Selectable>())
            button->interactable = currentStepOfBoost_ < maxStep;
    RefreshSlider();
    // Cancelling first keeps repeated calls of Show from stacking several refresh timers.
    CancelInvoke("RefreshSlider");
    InvokeRepeating("RefreshSlider", 1, 1);
    UpdateBoostTimer();
}

void RP_BoostsForAds::Hide() {
    if (engine::GameObject* s = boostsSection.get()) s->SetActive(false);
    CancelInvoke("RefreshSlider");
}

void RP_BoostsForAds::RefreshSlider() {
    // A full bar stands for four steps of time: at 5 minutes a step that is 20, so 10 minutes left
    // give 0.5.
    if (engine::ui::Slider* s = slider.get()) s->set_value(stepTime > 0 ? BOOST_TIME() / (stepTime * 4) : 0);
}

void RP_BoostsForAds::SetStepsSlider(float v) {
    if (engine::ui::Slider* s = sliderSteps.get()) s->set_value(std::min(v, s->maxValue()));
}

void RP_BoostsForAds::ChangeBoostSection(int state) {
    if (state == 2) {
        if (engine::GameObject* b = nextStepButton.get())
            if (auto* button = b->GetComponent<engine::ui::Selectable>()) button->interactable = false;
        currentTime_ = engine::DateTimeNow();
        // This time is what Show compares with the clock before it opens the ladder again.
        GameProgress::SetBoostForAdTime(currentTime_.AddDays(1));
    } else if (state == 1) {
        if (engine::GameObject* b = nextStepButton.get()) b->SetActive(true);
    }
}

void RP_BoostsForAds::IncreaseStepAndActivateBoost() {
    if (currentStepOfBoost_ >= maxStep) return;  // a locked ladder takes no step
    ++currentStepOfBoost_;
    GameProgress::SetBoostForAdSteps(currentStepOfBoost_);
    if (engine::ui::Slider* s = sliderSteps.get()) s->set_value(s->value() + 0.14f);
    // Reached once per ladder, since the check at the top turns away further steps; the gems are
    // therefore paid once per round.
    if (currentStepOfBoost_ == maxStep) {
        SetStepsSlider(1e9f);
        ChangeBoostSection(2);
        if (Hollowbean::GameManager* gm = Hollowbean::GameManager::Instance()) gm->AddGems(gemsReward);
    }
    // Steps past the fourth add no minutes. With a maxStep of 7, steps 5 and 6 only advance the
    // ladder and step 7 brings the gems.
    if (currentStepOfBoost_ > 4) return;
    if (engine::ui::Slider* s = slider.get()) s->set_value(s->value() + s->maxValue() * 0.25f);
    // From the minutes left rather than the stored end, which a clock set back pushes into the future.
    const float left = std::max(0.0f, BOOST_TIME());
    const int town = GameProgress::CurrentCafe();
    // Stored before ActivateBoost adds the step to the running time, or the step would count
    // twice. With 3 minutes left and a step of 5, the stored end is 8 minutes from now.
    GameProgress::SaveTimeStampForEndBoostForAd(engine::DateTimeNow().AddMinutes(left + stepTime), town);
    ActivateBoost(stepTime);
}

void RP_BoostsForAds::NextStep() {
    // The callback looks the screen up through a handle when it runs, and does nothing if the
    // handle then gives null.
    engine::Handle<RP_BoostsForAds> self(this);
    AdvertPopup::Request(AdvertPopup::Type::rewarded, "BoostForAd", [self] {
        if (RP_BoostsForAds* p = self.get()) p->IncreaseStepAndActivateBoost();
    });
}
