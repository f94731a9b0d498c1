/*
 * Puts the game's advert calls behind one data asset that forwards them to a mediation object.
 * InitializeMediationAdverts must come before Initialize, which starts the SDK; the result then
 * leads to FinishAdvertsInitialize, directly on success or by way of the consent popup. Calls that
 * load or show an advert by its configured id do nothing, or report failure, until the result is
 * success.
 */
#include "services/adverts/AdController.h"

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/platform/AdvertSdk.h"
#include "foundation/AppBehaviourObserver.h"
#include "foundation/DDebug.h"
#include "services/adverts/UserPreferences.h"
#include "services/consent/AgeVerification.h"
#include "services/consent/GDPRPopUp.h"

ENGINE_DESCRIBE_ASSET(AdController, engine::DataAsset, ENGINE_FIELD(adIds_), ENGINE_FIELD(PopupTemplate_))

using Korvel::Helpers::DDebug;

namespace {
struct AdControllerStatics {
    AdController* instance = nullptr;
};
AdController*& TheInstance() {
    return engine::ProcessState::Get<AdControllerStatics>().instance;
}
// The identity is a fixed name, the same for each AdController, so Remove works without knowing
// which one added the listener.
const engine::ListenerId kPauseListener{{}, "AdController.HandleAppPause"};

const char* ResultName(Korvel::Ads::Adverts::InitResult r) {
    switch (r) {
        case Korvel::Ads::Adverts::InitResult::success:
            return "success";
        case Korvel::Ads::Adverts::InitResult::failed:
            return "failed";
        case Korvel::Ads::Adverts::InitResult::consentRequired:
            return "consentRequired";
        case Korvel::Ads::Adverts::InitResult::notInitialized:
            return "notInitialized";
    }
    return "?";
}
}  // namespace

AdController::~AdController() {
    // The listener captures this, so it has to go before the object does.
    Korvel::Helpers::AppBehaviourObserver::EventApplicationPause().Remove(kPauseListener);
    // Another asset may have taken over in OnEnable; its registration must survive this one's
    // destruction.
    if (TheInstance() == this) TheInstance() = nullptr;
}

void AdController::OnEnable() {
    TheInstance() = this;
}

AdController* AdController::Instance() {
    return TheInstance();
}

bool AdController::InterstitialDisabled() const {
    return !UserPreferences::ShowInterstitials();
}

void AdController::InterstitialDisabled(bool value) {
    UserPreferences::ShowInterstitials(!value);
}

AdController::Adverts::InitResult AdController::InitializationResult() const {
    return adverts_ ? adverts_->InitializationResult() : Adverts::InitResult::notInitialized;
}

// Stricter than having a mediation object: after consentRequired the object exists, yet this stays
// false for as long as its result is not success.
bool AdController::Ready() const {
    return adverts_ && adverts_->InitializationResult() == Adverts::InitResult::success;
}

// Without an ids asset the three unit ids fall back to NOT_SUPPORTED.
std::string AdController::RewardedId() const {
    return adIds_ ? adIds_->REWARDED_ID() : AdvertIds::NOT_SUPPORTED;
}
std::string AdController::InterstitialId() const {
    return adIds_ ? adIds_->INTERSTITIAL_ID() : AdvertIds::NOT_SUPPORTED;
}
std::string AdController::BannerId() const {
    return adIds_ ? adIds_->BANNER_ID() : AdvertIds::NOT_SUPPORTED;
}

void AdController::InitializeMediationAdverts() {
    // A repeated call keeps the existing object; only after Clear is a new one made.
    if (!adverts_) adverts_ = Korvel::Ads::MediationAdverts::Create();
}

void AdController::Initialize(engine::GameObject* gdprPopupParent) {
    // Updated on repeated calls too, so a popup asked for later goes under the latest parent.
    gdprPopupParent_ = gdprPopupParent;
    // The SDK is started once until Clear resets the flag. A call made before the mediation object
    // exists leaves the flag unset, so a later call can still start it.
    if (adverts_ && !started_) {
        started_ = true;
        // The SDK forgets both answers between runs: it hears them again before every start.
        engine::AdvertSdk& sdk = engine::AdvertSdk::Current();
        sdk.SetHasUserConsent(adverts_->IsGDPRConsentGranted());
        sdk.SetIsAgeRestrictedUser(AgeVerification::IsAgeRestrictedUser());
        adverts_->Initialize(adIds_ ? adIds_->APP_ID() : std::string(),
                             [this](Adverts::InitResult r) { OnInitializeResult(r); });
    }
    auto& pause = Korvel::Helpers::AppBehaviourObserver::EventApplicationPause();
    // Initialize may run again; removing first keeps one listener however often it does.
    pause.Remove(kPauseListener);
    pause.Add(kPauseListener, [this](bool p) { HandleAppPause(p); });
}

// After a failure started_ stays set, so a new attempt needs Clear, InitializeMediationAdverts and
// Initialize, in that order.
void AdController::OnInitializeResult(Adverts::InitResult result) {
    if (result == Adverts::InitResult::consentRequired) {
        DisplayGDPRPopup();
    } else if (result == Adverts::InitResult::success) {
        FinishAdvertsInitialize();
    } else {
        DDebug::LogError(std::string("Failed to initialize ADs; result: ") + ResultName(result));
    }
}

void AdController::DisplayGDPRPopup() {
    engine::GameObject* parent = gdprPopupParent_.get();
    // Start-up ends here when the popup cannot be shown: no answer is recorded and no advert units
    // are set up.
    if (!PopupTemplate_ || !parent) {
        DDebug::LogWarning("The advert SDK asks for consent; the consent popup is not available",
                           Adverts::DEBUG_LOG_TAG);
        return;
    }
    engine::GameObject* copy = engine::Instantiate(PopupTemplate_.get(), &parent->transform());
    // Puts the copy at its parent's origin without rotation, whatever pose the template was saved
    // with.
    copy->transform().set_localPosition(glm::vec3(0));
    copy->transform().set_localRotation(glm::quat(1, 0, 0, 0));
    if (auto* popup = copy->GetComponent<GDPRPopUp>())
        popup->Show([](bool confirmed) {
            // Looks the controller up when the answer comes, since the asset that opened the popup
            // may be gone by then.
            if (AdController* ads = AdController::Instance()) ads->OnDisplayGDPRPopupClose(confirmed);
        });
}

void AdController::OnDisplayGDPRPopupClose(bool confirmed) {
    // Clear may have dropped the mediation object while the popup was open.
    if (!adverts_) return;
    adverts_->SetGDPRConsent(confirmed);
    // A refusal is passed on as well, but then the advert units are not set up.
    if (confirmed) FinishAdvertsInitialize();
}

// The interstitial preference is read at this point: when they are off, their unit is left out,
// while rewarded adverts and the banner are set up regardless.
void AdController::FinishAdvertsInitialize() {
    if (!adverts_) return;
    adverts_->InitializeRewarded(RewardedId());
    // Capping 0: the game paces interstitials itself.
    if (!InterstitialDisabled()) adverts_->InitializeInterstitial(InterstitialId(), 0);
    adverts_->InitializeBanner(BannerId());
}

void AdController::HandleAppPause(bool pause) {
    // Acts on the return to the game (pause false), not on leaving it.
    if (!pause && adverts_) adverts_->ResetInterstitialCappingTime();
}

bool AdController::IsGDPRConsentGranted() const {
    return adverts_ && adverts_->IsGDPRConsentGranted();
}

void AdController::SetGDPRConsent() {
    if (adverts_) adverts_->SetGDPRConsent(true);
}

bool AdController::IsInterstitialAvailable() {
    // The preference is read on each call, so switching interstitials off takes effect at once,
    // even with one already loaded.
    if (InterstitialDisabled() || !Ready()) return false;
    return adverts_->IsInterstitialAvailable(InterstitialId());
}

bool AdController::IsInterstitialCooldownInProgress() const {
    return adverts_ && adverts_->IsInterstitialsCapped();
}

void AdController::LoadInterstitial() {
    if (InterstitialDisabled() || !Ready()) return;
    adverts_->LoadInterstitial(InterstitialId());
}

void AdController::ShowInterstitial(Action onFinished, Action onFailed, Action onOpened) {
    if (InterstitialDisabled() || !Ready()) {
        // The failure is reported before this call returns, and onFinished is not called; a caller
        // that waits for the advert must continue from either callback.
        if (onFailed) onFailed();
        return;
    }
    adverts_->ShowInterstitial(InterstitialId(), std::move(onFinished), std::move(onFailed),
                               std::move(onOpened));
}

bool AdController::IsAdvertInProgress() const {
    return adverts_ && adverts_->adDisplayed();
}

bool AdController::IsRewardedLoaded() const {
    return Ready() && adverts_->IsRewardedAvailable(RewardedId());
}

void AdController::ShowRewarded(const std::string& source, Action onComplete, Adverts::ClosedAction onClosed,
                                Action onFailed, Action onLoaded, Action onOpened) {
    // Unlike interstitials, rewarded adverts ignore the preference, so only an unfinished start-up
    // is refused here, and it is logged as an error.
    if (!Ready()) {
        DDebug::LogError("Trying to display rewarded while adverts are not initialized");
        if (onFailed) onFailed();
        return;
    }
    adverts_->ShowRewarded(RewardedId(), source, std::move(onComplete), std::move(onClosed),
                           std::move(onFailed), std::move(onLoaded), std::move(onOpened));
}

void AdController::KillRewardedLoading() {
    if (Ready()) adverts_->StopRewardedLoading(RewardedId());
}

bool AdController::IsBannerHidden() const {
    // False also before start-up has succeeded, so false does not prove that a banner is on
    // screen.
    return Ready() && adverts_->IsBannerHidden(BannerId());
}

void AdController::ShowBanner() {
    if (Ready()) adverts_->ShowBanner(BannerId());
}

void AdController::HideBanner() {
    if (Ready()) adverts_->HideBanner(BannerId());
}

void AdController::ShowBannerDefinitely(const std::string& adUnitID) {
    // Takes the caller's unit id instead of the configured one and needs only the mediation
    // object, not a successful start.
    if (adverts_) adverts_->ShowBannerDefinitely(adUnitID);
}

void AdController::Clear() {
    // The object is reset before it is released, and clearing started_ lets Initialize start a new
    // one. The pause listener stays registered, which is why HandleAppPause checks for the object.
    if (adverts_) adverts_->ResetSelf();
    adverts_.reset();
    started_ = false;
}
