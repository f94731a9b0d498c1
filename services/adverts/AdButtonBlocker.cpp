/*
 * Switches an advert button between blocked and free by polling AdController. CheckWithDelay sets
 * the first state; W8 then holds the block until the advert is ready and CheckAfterAd keeps the
 * button free until it no longer is, each leading back to the other.
 */
#include "services/adverts/AdButtonBlocker.h"

#include "engine/ui/Selectable.h"
#include "services/adverts/AdController.h"

ENGINE_DESCRIBE(AdButtonBlocker, engine::Component, ENGINE_FIELD(Loading_), ENGINE_FIELD(Rewarded_),
                ENGINE_FIELD(Interstitial_))

bool AdButtonBlocker::RewardedReady() {
    // Without a controller the answer is false, so a waiting button stays blocked.
    AdController* ads = AdController::Instance();
    return ads && ads->IsRewardedLoaded();
}

bool AdButtonBlocker::InterstitialReady() {
    AdController* ads = AdController::Instance();
    return ads && ads->IsInterstitialAvailable();
}

void AdButtonBlocker::OnEnable() {
    StartCoroutine(CheckWithDelay());
}

void AdButtonBlocker::SetBlocked(bool blocked) {
    if (auto* button = gameObject()->GetComponent<engine::ui::Button>()) button->interactable = !blocked;
    if (engine::GameObject* spinner = Loading_.get()) spinner->SetActive(blocked);
}

void AdButtonBlocker::SetReady() {
    SetBlocked(false);
    StartCoroutine(CheckAfterAd());
}

engine::Routine AdButtonBlocker::CheckWithDelay() {
    // The controller may appear after this button is enabled; until then the button keeps the
    // state it already has.
    co_await engine::WaitUntil([] { return AdController::Instance() != nullptr; });
    if (Rewarded_) {
        if (RewardedReady()) {
            SetBlocked(false);
        } else {
            SetBlocked(true);
            StartCoroutine(W8());
        }
    }
    if (Interstitial_) {
        if (InterstitialReady()) {
            SetBlocked(false);
        } else {
            SetBlocked(true);
            StartCoroutine(W8());
        }
    }
}

engine::Routine AdButtonBlocker::W8() {
    co_await engine::NextFrame();
    // Copies of the flags fix what this round waits for, even if the fields change meanwhile.
    const bool rewarded = Rewarded_, interstitial = Interstitial_;
    if (rewarded) co_await engine::WaitWhile([] { return !RewardedReady(); });
    if (interstitial) co_await engine::WaitWhile([] { return !InterstitialReady(); });
    SetReady();
}

engine::Routine AdButtonBlocker::CheckAfterAd() {
    const bool rewarded = Rewarded_, interstitial = Interstitial_;
    // The end of readiness is taken as the sign that the advert was used.
    if (rewarded) co_await engine::WaitWhile([] { return RewardedReady(); });
    if (interstitial) co_await engine::WaitWhile([] { return InterstitialReady(); });
    SetBlocked(true);
    StartCoroutine(W8());
}
