/*
 * Runs start-up, consent, interstitials and the banner between the game's callers and the
 * mediation SDK. SDK events arrive through handlers registered here, change the state flags at
 * once and leave the callers' interstitial callbacks to steps queued on the main thread. An
 * interstitial goes round a loop: LoadInterstitial requests one, ShowInterstitial mutes the game
 * and starts a display timeout, and the hidden or failed report leads to the next load. The flag
 * adDisplayed_ is shared with rewarded adverts: either kind sets it when a show starts and checks
 * it before starting. InitializeInterstitial has to come before any interstitial load or show has
 * an effect.
 */
#include "services/adverts/MediationAdverts.h"

#include <charconv>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/Reachability.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/DDebug.h"
#include "foundation/RoutineRunner.h"
#include "services/adverts/AdsBrewly.h"
#include "shell/ScreenAdaptation.h"

namespace Korvel::Ads {

using Helpers::DDebug;

namespace {
// A float in its shortest decimal form ("12.5", "3").
std::string FloatText(float v) {
    // The shortest form of a float fits well within 32 characters, so the error code is not looked
    // at. to_chars writes no terminating zero, hence the string built from the two pointers.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

// The constructor is private and weak_from_this() works only on an object owned by a shared_ptr,
// so this is the one way to make a service. make_shared could not reach the constructor.
std::shared_ptr<MediationAdverts> MediationAdverts::Create() {
    return std::shared_ptr<MediationAdverts>(new MediationAdverts());
}

// Two owner ids are taken so that the start-up subscription can be dropped on its own while the
// advert subscriptions stay.
MediationAdverts::MediationAdverts()
    : sdk_(engine::AdvertSdk::CurrentShared()),
      owner_(engine::AdvertSdk::NewOwner()),
      initOwner_(engine::AdvertSdk::NewOwner()) {}

MediationAdverts::~MediationAdverts() {
    // The SDK outlives a service: nothing of this one may be called after it.
    sdk_->RemoveOwner(owner_);
    // By now the weak pointers held by handlers, queued steps and routines have expired, so any
    // that still run do nothing. Stopping the routines just ends their waits early.
    sdk_->RemoveOwner(initOwner_);
    StopRoutine(interstitialDisplayTimeoutRoutine_);
    StopRoutine(rewardedLoadTimeoutRoutine_);
    StopRoutine(rewardedDisplayTimeoutRoutine_);
    StopRoutine(emergencyRewardedLoadingRestoreRoutine_);
}

// Emptying the handle makes a second stop harmless. A routine that gets past its wait empties its
// own handle for the same reason.
void MediationAdverts::StopRoutine(engine::RoutineHandle& handle) {
    if (!handle) return;
    RoutineRunner::Stop(handle);
    handle = {};
}

// The queued lambda holds a weak pointer, so waiting work does not keep the service alive; the
// lock then keeps it alive while the step runs. The steps read the stored callbacks when they run,
// so a callback cleared in the meantime is not called.
void MediationAdverts::Dispatch(void (MediationAdverts::*step)()) {
    std::weak_ptr<MediationAdverts> weak = weak_from_this();
    engine::MainThreadDispatcher::Instance().Enqueue([weak, step] {
        if (auto self = weak.lock()) (self.get()->*step)();
    });
}

// Unlike Dispatch, this captures a copy of the action, so it still runs if the stored callback is
// cleared or replaced before its turn.
void MediationAdverts::DispatchAction(const Action& action) {
    if (!action) return;
    std::weak_ptr<MediationAdverts> weak = weak_from_this();
    engine::MainThreadDispatcher::Instance().Enqueue([weak, action] {
        if (weak.lock()) action();
    });
}

void MediationAdverts::EnableSound(bool bEnabled) {
    // The listener takes a pause flag, hence the inversion: EnableSound(false) pauses all game
    // audio.
    engine::AudioListener::set_pause(!bEnabled);
}

bool MediationAdverts::IsInternetReachable() {
    return engine::Reachability::internetReachability() != engine::NetworkReachability::NotReachable;
}

// ---- start-up and consent ----

void MediationAdverts::Initialize(const std::string& appID, InitAction onInitResult) {
    onInitResult_ = std::move(onInitResult);
    std::weak_ptr<MediationAdverts> weak = weak_from_this();
    // Subscribed before InitializeSdk(), so a report that comes at once is not missed. The key
    // also has to be set before the start.
    sdk_->OnSdkInitialized.Add(initOwner_, [weak](engine::AdvertSdk::Configuration c) {
        if (auto self = weak.lock()) self->OnSdkInitialized(c);
    });
    DDebug::Log("Initializing mediation adverts sdk");
    sdk_->SetSdkKey(appID);
    sdk_->InitializeSdk();
}

// A stored grant wins over whatever the SDK reports. With 1 stored, Applies gives success; with 0
// stored, Applies gives consentRequired and DoesNotApply gives success. A state that is neither of
// the two counts as failed.
Adverts::InitResult MediationAdverts::ValidateGeneralDataProtectionRegulation(
    engine::AdvertSdk::ConsentDialogState state) const {
    if (IsGDPRConsentGranted()) return InitResult::success;
    switch (state) {
        case engine::AdvertSdk::ConsentDialogState::Applies:
            return InitResult::consentRequired;
        case engine::AdvertSdk::ConsentDialogState::DoesNotApply:
            return InitResult::success;
        default:
            return InitResult::failed;
    }
}

void MediationAdverts::OnSdkInitialized(engine::AdvertSdk::Configuration configuration) {
    const InitResult result = ValidateGeneralDataProtectionRegulation(configuration.consentDialogState);
    // Stored before the callback, so InitializationResult() already agrees if the caller asks from
    // inside it.
    initResult_ = result;
    if (onInitResult_) onInitResult_(result);
    sdk_->OnSdkInitialized.Remove(initOwner_);
}

void MediationAdverts::SetGDPRConsent(bool consent) {
    sdk_->SetHasUserConsent(consent);
    if (consent) {
        initResult_ = InitResult::success;
        // Stored on the device, so later starts pass the consent check without asking again.
        IsGDPRConsentGranted(true);
    } else {
        initResult_ = InitResult::failed;
    }
}

bool MediationAdverts::IsGDPRConsentGranted() const {
    // With nothing stored the default 0 reads as not granted.
    return engine::PlayerPrefs::GetInt(CONSENT_GIVEN_KEY, 0) > 0;
}

void MediationAdverts::IsGDPRConsentGranted(bool value) {
    engine::PlayerPrefs::SetInt(CONSENT_GIVEN_KEY, value ? 1 : 0);
}

// ---- interstitial ----

void MediationAdverts::RegisterInterstitialHandlers() {
    // The SDK keeps these lambdas, so they hold the service weakly; a shared_ptr here would keep
    // it alive for as long as the SDK. All of them sit under owner_, which lets the destructor
    // remove them in one call.
    std::weak_ptr<MediationAdverts> weak = weak_from_this();
    sdk_->OnInterstitialLoaded.Add(owner_, [weak](std::string u) {
        if (auto s = weak.lock()) s->OnInterstitialLoaded(u);
    });
    sdk_->OnInterstitialLoadFailed.Add(owner_, [weak](std::string u, int code) {
        if (auto s = weak.lock()) s->OnInterstitialFailedToLoad(u, code);
    });
    sdk_->OnInterstitialFailedToDisplay.Add(owner_, [weak](std::string u, int code) {
        if (auto s = weak.lock()) s->InterstitialFailedToDisplay(u, code);
    });
    sdk_->OnInterstitialHidden.Add(owner_, [weak](std::string u) {
        if (auto s = weak.lock()) s->OnInterstitialDismissed(u);
    });
    sdk_->OnInterstitialClicked.Add(owner_, [weak](std::string u) {
        if (auto s = weak.lock()) s->OnInterstitialClicked(u);
    });
    sdk_->OnInterstitialDisplayed.Add(owner_, [weak](std::string u) {
        if (auto s = weak.lock()) s->OnInterstitialDisplayed(u);
    });
}

// A second call is ignored, even with another unit or capping. The flag must be set before
// LoadInterstitial, which returns at once without it, and the handlers must be in place before the
// first request. Resetting the capping time makes the first interstitial wait out the capping too.
void MediationAdverts::InitializeInterstitial(const std::string& adUnitID, int interstitialsCapping) {
    if (isInterstitialInitialized_) return;
    interstitialsCapping_ = interstitialsCapping;
    isInterstitialInitialized_ = true;
    ResetInterstitialCappingTime();
    RegisterInterstitialHandlers();
    LoadInterstitial(adUnitID);
}

void MediationAdverts::ResetInterstitialCappingTime() {
    DDebug::Log(" ----- ResetInterstitialCappingTime() -----");
    timeLastInterstitialClosed_ = engine::Time::realtimeSinceStartup();
}

bool MediationAdverts::IsInterstitialsCapped() const {
    const float elapsed = engine::Time::realtimeSinceStartup() - timeLastInterstitialClosed_;
    DDebug::Log("----- interstitial capping config, " + FloatText(elapsed) +
                " secs from last capping reset, " + std::to_string(interstitialsCapping_) +
                " secs capping set");
    // With a capping of 30 and the last reset at 100 s, a call at 120 s gives 20 < 30 and is
    // capped, while one at 130 s is not. A capping of 0 or less does not block anything.
    return elapsed < static_cast<float>(interstitialsCapping_);
}

bool MediationAdverts::IsInterstitialReady(const std::string& adUnitID) const {
    return sdk_->IsInterstitialReady(adUnitID);
}

void MediationAdverts::LoadInterstitial(const std::string& adUnitID) {
    if (!isInterstitialInitialized_ || isInterstitialLoading_ || IsInterstitialReady(adUnitID)) return;
    DDebug::Log(" ----- Interstitial REQUEST -----");
    IntertstitialRequest();
    // Set before the SDK call, so a report made during that call can clear it and is not
    // overwritten afterwards.
    isInterstitialLoading_ = true;
    sdk_->LoadInterstitial(adUnitID);
}

// Asking has a side effect: when nothing is ready it starts a load, so a later call may succeed.
// While capped it returns before that.
bool MediationAdverts::IsInterstitialAvailable(const std::string& adUnitID) {
    if (!isInterstitialInitialized_ || IsInterstitialsCapped()) return false;
    if (IsInterstitialReady(adUnitID)) return true;
    LoadInterstitial(adUnitID);
    return false;
}

void MediationAdverts::ShowInterstitial(const std::string& adUnitID, Action onFinished, Action onFailed,
                                        Action onOpened) {
    onInterstitialFinished_ = std::move(onFinished);
    onInterstitialFailed_ = std::move(onFailed);
    onInterstitialOpened_ = std::move(onOpened);
    if (adDisplayed_) return;
    if (IsInterstitialAvailable(adUnitID)) {
        DDebug::Log(" ----- Interstitial START -----");
        // From here until ClearInterstitial no other show can start. The timeout covers an SDK
        // that takes the request but does not report the advert as displayed.
        adDisplayed_ = true;
        EnableSound(false);
        StopRoutine(interstitialDisplayTimeoutRoutine_);
        interstitialDisplayTimeoutRoutine_ =
            RoutineRunner::Start(InterstitialDisplayTimeout(weak_from_this(), adUnitID));
        sdk_->ShowInterstitial(adUnitID);
        IntertstitialStarted();
        return;
    }
    if (onInterstitialFailed_)
        Dispatch(&MediationAdverts::InterstitialFailedMainThread);
    else
        ClearInterstitial();
    // Needed for the capped case, where IsInterstitialAvailable returned without requesting
    // anything. If a load is already running, the guard in LoadInterstitial makes this a no-op.
    LoadInterstitial(adUnitID);
}

// Static, with its arguments by value, because they are kept in the coroutine while it waits; a
// reference or a bare this could dangle. The service is locked only after the wait, so the timer
// does not prolong its life.
engine::Routine MediationAdverts::InterstitialDisplayTimeout(std::weak_ptr<MediationAdverts> self,
                                                             std::string adUnitId) {
    co_await engine::WaitForSecondsRealtime(INTERSTITIAL_DISPLAY_TIMEOUT);
    auto s = self.lock();
    if (!s) co_return;
    s->interstitialDisplayTimeoutRoutine_ = {};  // over: nothing left to stop
    DDebug::LogError("Interstitial display timeout");
    // The failure path below does not touch the sound, so the mute from ShowInterstitial is undone
    // here. The caller then gets onFailed, not onFinished.
    s->EnableSound(true);
    s->OnInterstitialFailedToLoad(adUnitId, DISPLAY_TIMEOUT_ERROR);
}

void MediationAdverts::OnInterstitialDisplayed(const std::string&) {
    DDebug::Log(" ----- Interstitial OPENED -----");
    IntertstitialOpened();
    Dispatch(&MediationAdverts::InterstitialOpenedMainThread);
}

void MediationAdverts::InterstitialOpenedMainThread() {
    // Once the advert is open the timeout must not fire, or the caller would get a failure for a
    // show that is running.
    StopRoutine(interstitialDisplayTimeoutRoutine_);
    if (onInterstitialOpened_) onInterstitialOpened_();
}

void MediationAdverts::OnInterstitialLoaded(const std::string&) {
    DDebug::Log(" ----- Interstitial LOADED -----");
    IntertstitialLoaded();
    isInterstitialLoading_ = false;
    numInterstitialLoadsOnFail_ = 0;
}

// Serves both failed loads and the display timeout. The loading flag is cleared first, otherwise
// the retry at the end would be turned away by the guard in LoadInterstitial.
void MediationAdverts::OnInterstitialFailedToLoad(const std::string& adUnitId, int errorCode) {
    isInterstitialLoading_ = false;
    DDebug::Log(" ----- Interstitial FAILED, error: " + std::to_string(errorCode) + " -----");
    IntertstitialFailed(std::to_string(errorCode));
    if (onInterstitialFailed_)
        Dispatch(&MediationAdverts::InterstitialFailedMainThread);
    else
        ClearInterstitial();
    if (IsInternetReachable()) {
        // n is the count before this failure: the first gives n = 0 and leaves 1 stored. Retries
        // stop once n reaches the limit, and a successful load sets the count back to 0. Failures
        // while offline do not use up a try.
        const int n = numInterstitialLoadsOnFail_++;
        if (n < INTERSTITIAL_MAX_LOAD_ON_FAIL) LoadInterstitial(adUnitId);
    }
}

void MediationAdverts::InterstitialFailedMainThread() {
    if (onInterstitialFailed_) onInterstitialFailed_();
    ClearInterstitial();
}

// The caller is told the advert finished, so its flow goes on, and the capping restarts as after a
// real close. The timeout has to be stopped as well, or it would later report a second outcome for
// the same show.
void MediationAdverts::InterstitialFailedToDisplay(const std::string& adUnitId, int) {
    isInterstitialLoading_ = false;
    DDebug::Log(" ----- Interstitial FAILED TO DISPLAY -----");
    DDebug::LogError(
        "Interstitial ad failed to display - triggering close event (same as causes user closing ad "
        "intentionally)");
    OnInterstitialDismissed(adUnitId);
    Dispatch(&MediationAdverts::KillInterstitialDisplayTimeout);
}

void MediationAdverts::OnInterstitialDismissed(const std::string& adUnitId) {
    DDebug::Log(" ----- Interstitial FINISHED -----");
    IntertstitialFinished();
    ResetInterstitialCappingTime();
    if (onInterstitialFinished_) {
        // With a callback set, sound and state are restored in the queued step, just before and
        // after the callback. Without one there is nothing to wait for and both happen now.
        Dispatch(&MediationAdverts::InterstitialClosedMainThread);
    } else {
        ClearInterstitial();
        EnableSound(true);
    }
    LoadInterstitial(adUnitId);
}

void MediationAdverts::InterstitialClosedMainThread() {
    EnableSound(true);
    if (onInterstitialFinished_) onInterstitialFinished_();
    ClearInterstitial();
}

void MediationAdverts::OnInterstitialClicked(const std::string&) {
    DDebug::Log(" ----- Interstitial CLICK -----");
    IntertstitialClicked();
}

// Ends the show: releasing adDisplayed_ lets the next advert start, and steps still queued find
// empty callbacks and skip them.
void MediationAdverts::ClearInterstitial() {
    onInterstitialFinished_ = nullptr;
    onInterstitialFailed_ = nullptr;
    onInterstitialOpened_ = nullptr;
    adDisplayed_ = false;
}

void MediationAdverts::KillInterstitialDisplayTimeout() {
    StopRoutine(interstitialDisplayTimeoutRoutine_);
}

// ---- banner ----

void MediationAdverts::RegisterBannerHandlers() {
    std::weak_ptr<MediationAdverts> weak = weak_from_this();
    sdk_->OnBannerLoaded.Add(owner_, [weak](std::string u) {
        if (auto s = weak.lock()) s->OnBannerAdLoadedEvent(u);
    });
    sdk_->OnBannerLoadFailed.Add(owner_, [weak](std::string u, int code) {
        if (auto s = weak.lock()) s->OnBannerAdFailedEvent(u, code);
    });
    sdk_->OnBannerCollapsed.Add(owner_, [weak](std::string u) {
        if (auto s = weak.lock()) s->OnBannerAdCollapsed(u);
    });
}

void MediationAdverts::InitializeBanner(const std::string& adUnitID) {
    RegisterBannerHandlers();
    // Kept because the loaded handler shows this unit and not the one named in the report.
    bannerUnitId_ = adUnitID;
    bannerLoading_ = true;
    bannerHidden_ = true;
    LoadBanner(adUnitID, engine::AdvertSdk::BannerPosition::TopCenter);
}

void MediationAdverts::LoadBanner(const std::string& adUnitID, engine::AdvertSdk::BannerPosition position) {
    sdk_->CreateBanner(adUnitID, position);
}

void MediationAdverts::OnBannerAdLoadedEvent(const std::string&) {
    const bool queued = bannerisQueued_;
    bannerLoading_ = false;
    bannerLoaded_ = true;
    // bannerLoaded_ must already be true here, or ShowBanner would only queue again.
    // bannerisQueued_ starts as true, so the first load shows the banner even without an earlier
    // ShowBanner call.
    if (queued) ShowBanner(bannerUnitId_);
    BannerLoaded();
}

void MediationAdverts::OnBannerAdFailedEvent(const std::string&, int errorCode) {
    const std::string message = "Banner failed with code:\n" + std::to_string(errorCode);
    DDebug::LogWarning(message, DEBUG_LOG_TAG);
    bannerLoading_ = false;
    bannerLoaded_ = false;
    BannerFailedToLoad(message);
}

// A request made before the banner has loaded is remembered and carried out by
// OnBannerAdLoadedEvent. Without an AdsBrewly instance nothing is shown.
void MediationAdverts::ShowBanner(const std::string& adUnitID) {
    if (!bannerLoaded_) {
        bannerisQueued_ = true;
        return;
    }
    if (AdsBrewly* bootstrap = AdsBrewly::Instance()) bootstrap->ShowBannerHelper(adUnitID);
}

// Goes straight to the SDK, with no check that the banner has loaded, and rescales the screen for
// a banner at the top, where LoadBanner placed it.
void MediationAdverts::ShowBannerDefinitely(const std::string& adUnitID) {
    sdk_->ShowBanner(adUnitID);
    BannerShow();
    bannerHidden_ = false;
    ScaleThisForBaner::ScaleForUpperBaner(true, nullptr);
}

void MediationAdverts::HideBanner(const std::string& adUnitID) {
    sdk_->HideBanner(adUnitID);
    BannerHide();
    bannerHidden_ = true;
}

// ---- reset ----

void MediationAdverts::ResetSelf() {
    sdk_->OnSdkInitialized.Remove(initOwner_);
    ClearEvents();
    KillInterstitialDisplayTimeout();
    KillRewardedDisplayTimeout();
    // This also stops the emergency unlock, so none of the four timers is left running.
    KillRewardedLoadTimeout();
    adDisplayed_ = false;
}

}  // namespace Korvel::Ads
