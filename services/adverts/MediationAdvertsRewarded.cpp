// The rewarded half of the advert service.
#include "engine/core/Time.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "foundation/DDebug.h"
#include "foundation/RoutineRunner.h"
#include "services/adverts/MediationAdverts.h"

namespace Korvel::Ads {

using Helpers::DDebug;

// The reports about a show pass through IsLateRewardedReport first, since they may belong to one
// that already timed out. The two load reports skip it, as a timed-out show owes none. The check
// changes the count of abandoned shows, so it must run exactly once per report.
void MediationAdverts::RegisterRewardedHandlers() {
    std::weak_ptr<MediationAdverts> weak = weak_from_this();
    sdk_->OnRewardedLoaded.Add(owner_, [weak](std::string u) {
        if (auto s = weak.lock()) s->OnRewardedAdLoaded(u);
    });
    sdk_->OnRewardedLoadFailed.Add(owner_, [weak](std::string u, int code) {
        if (auto s = weak.lock()) s->OnRewardedFailedToLoad(u, code);
    });
    sdk_->OnRewardedDisplayed.Add(owner_, [weak](std::string u) {
        if (auto s = weak.lock(); s && !s->IsLateRewardedReport(Report::Other)) s->OnRewardedAdDisplayed(u);
    });
    sdk_->OnRewardedFailedToDisplay.Add(owner_, [weak](std::string u, int code) {
        if (auto s = weak.lock(); s && !s->IsLateRewardedReport(Report::FailedToDisplay))
            s->RewardedAdFailedToDisplay(u, code);
    });
    sdk_->OnRewardedReceivedReward.Add(owner_, [weak](std::string u, engine::AdvertSdk::Reward) {
        if (auto s = weak.lock(); s && !s->IsLateRewardedReport(Report::Other))
            s->OnRewardedReceivedReward(u);
    });
    sdk_->OnRewardedHidden.Add(owner_, [weak](std::string u) {
        if (auto s = weak.lock(); s && !s->IsLateRewardedReport(Report::Hidden)) s->OnRewardedAdDismissed(u);
    });
    sdk_->OnRewardedClicked.Add(owner_, [weak](std::string u) {
        if (auto s = weak.lock(); s && !s->IsLateRewardedReport(Report::Other)) s->OnRewardedAdClicked(u);
    });
}

// Suppose a show times out at 200 s, leaving a count of 1. A hidden report at 230 s is dropped and
// brings the count to 0, so the next report goes through. If nothing has come by 320 s, the first
// report after that clears the count and is handled normally.
bool MediationAdverts::IsLateRewardedReport(Report report) {
    if (abandonedRewardedShows_ == 0) return false;
    // An SDK that never reports on such a show must not silence the later ones for good.
    if (engine::Time::realtimeSinceStartup() - abandonedAt_ > LATE_REPORT_WINDOW) {
        // The whole count goes, not just one, because abandonedAt_ holds only the time of the
        // latest timeout.
        abandonedRewardedShows_ = 0;
        return false;
    }
    // A newer show refused at once (the SDK is still busy with the old one) is that show's answer.
    if (report == Report::FailedToDisplay && rewardedShowOutstanding_) return false;
    // The SDK plays one advert at a time, so while a show this service gave up on is open, what it
    // displays, grants and closes is that show's.
    if (report == Report::FailedToDisplay || report == Report::Hidden) --abandonedRewardedShows_;
    DDebug::LogWarning("Rewarded report after its display timeout ignored", DEBUG_LOG_TAG);
    return true;
}

// The handlers are registered before the first request so its report is not missed. A second call
// is ignored, even with another unit.
void MediationAdverts::InitializeRewarded(const std::string& adUnitID) {
    if (isRewardedInitialized_) return;
    isRewardedInitialized_ = true;
    RegisterRewardedHandlers();
    rewardedUnitId_ = adUnitID;
    LoadRewardedAd(adUnitID);
}

// Unlike LoadInterstitial this has no guard, so each call sends a request. Restarting the
// emergency timer gives the new request its full 90 seconds, not the rest of an earlier wait.
void MediationAdverts::LoadRewardedAd(const std::string& adUnitID) {
    DDebug::Log(" ----- Rewarded REQUEST -----");
    isRewardedLoading_ = true;
    StopRoutine(emergencyRewardedLoadingRestoreRoutine_);
    emergencyRewardedLoadingRestoreRoutine_ =
        RoutineRunner::Start(EmergencyRewardedLoadingRestore(weak_from_this()));
    RewardedRequest();
    sdk_->LoadRewardedAd(adUnitID);
}

// Covers a load that gets no answer at all. It only lifts the loading flag and requests nothing,
// so the next ShowRewarded sends its own request where it would otherwise have waited for the lost
// one.
engine::Routine MediationAdverts::EmergencyRewardedLoadingRestore(std::weak_ptr<MediationAdverts> self) {
    co_await engine::WaitForSecondsRealtime(EMERGENCY_REWARDED_LOADING_RESTORE);
    auto s = self.lock();
    if (!s) co_return;
    s->emergencyRewardedLoadingRestoreRoutine_ = {};
    s->isRewardedLoading_ = false;
    DDebug::LogError(
        "There were no loaded event - unlocking possibility of loading rewarded ads in emergency mode. No "
        "preloading "
        "now");
}

bool MediationAdverts::IsRewardedAvailable(const std::string& adUnitID) const {
    return sdk_->IsRewardedAdReady(adUnitID);
}

void MediationAdverts::ShowRewarded(const std::string& unitID, const std::string& source, Action onComplete,
                                    ClosedAction onClosed, Action onFailed, Action onLoaded,
                                    Action onOpened) {
    // Checked before the callbacks are stored, so a refused call leaves those of the running show
    // alone. None of the refused call's callbacks is called.
    if (adDisplayed_) {
        DDebug::Log(isRewardedLoading_ && displayAdAfterLoading_
                        ? "Show rewarded ad already loading to be displayed"
                        : "Show rewarded ad already displayed",
                    DEBUG_LOG_TAG);
        return;
    }
    rewardedSource_ = source;
    onRewardedComplete_ = std::move(onComplete);
    onRewardedClosed_ = std::move(onClosed);
    onRewardedFailed_ = std::move(onFailed);
    onRewardedLoaded_ = std::move(onLoaded);
    onRewardedOpened_ = std::move(onOpened);
    if (!IsInternetReachable()) {
        DDebug::Log("Show rewarded failed - no internet", DEBUG_LOG_TAG);
        RewardedRequest();
        // Goes through the normal failure path, so onFailed is still queued and the state cleared.
        // Being offline also rules out a retry there.
        OnRewardedFailedToLoad(unitID, NO_INTERNET_ERROR);
        return;
    }
    rewardGranted_ = false;
    adDisplayed_ = true;
    if (!isRewardedLoading_) {
        if (IsRewardedAvailable(unitID)) {
            DDebug::Log("Show rewarded ad already loaded", DEBUG_LOG_TAG);
            // Queued as a copy, so it runs even if ClearRewarded empties the stored callback
            // first.
            DispatchAction(onRewardedLoaded_);
            ShowRewardedAd(unitID);
        } else {
            // Comes before LoadRewardedAd because it also stops the emergency timer, which that
            // call then starts afresh.
            KillRewardedLoadTimeout();
            rewardedLoadTimeoutRoutine_ = RoutineRunner::Start(RewardedLoadTimeout(weak_from_this(), unitID));
            DDebug::Log("Show rewarded - loading started", DEBUG_LOG_TAG);
            // Must be set before the request: a loaded report arriving during the call would
            // otherwise pass for a plain preload and nothing would be shown.
            displayAdAfterLoading_ = true;
            LoadRewardedAd(unitID);
        }
        return;
    }
    DDebug::Log("Show rewarded ad - already preloading", DEBUG_LOG_TAG);
    // No second request is sent; the running preload will start the show when it reports. Its
    // emergency timer is stopped here, and the load timeout takes over lifting the loading flag.
    KillRewardedLoadTimeout();
    rewardedLoadTimeoutRoutine_ = RoutineRunner::Start(RewardedLoadTimeout(weak_from_this(), unitID));
    displayAdAfterLoading_ = true;
}

engine::Routine MediationAdverts::RewardedLoadTimeout(std::weak_ptr<MediationAdverts> self,
                                                      std::string unitID) {
    co_await engine::WaitForSecondsRealtime(REWARDED_LOAD_TIMEOUT);
    auto s = self.lock();
    if (!s) co_return;
    s->rewardedLoadTimeoutRoutine_ = {};
    DDebug::LogError("Rewarded load timeout");
    // Treated as a failed load with a show waiting, so the caller gets onFailed and no retry
    // follows.
    s->OnRewardedFailedToLoad(unitID, REWARDED_LOAD_TIMEOUT_ERROR);
}

// Acts only when a show was set to follow the load; a background preload is left to finish.
void MediationAdverts::StopRewardedLoading(const std::string& adUnitID) {
    if (displayAdAfterLoading_) OnRewardedFailedToLoad(adUnitID, REWARDED_STOPPED_ERROR);
}

void MediationAdverts::OnRewardedFailedToLoad(const std::string& adUnitId, int errorCode) {
    DDebug::Log(" ----- Rewarded FAILED -----");
    const std::string message = "Rewarded failed to load, error: " + std::to_string(errorCode);
    RewardedFailed(message);
    DDebug::LogWarning(message, DEBUG_LOG_TAG);
    // Copied now because ClearRewarded below may reset the flag before the retry test reads it.
    const bool waited = displayAdAfterLoading_;
    isRewardedLoading_ = false;
    if (waited) EnableSound(true);
    Dispatch(&MediationAdverts::KillRewardedLoadTimeout);
    if (onRewardedFailed_)
        Dispatch(&MediationAdverts::RewardedFailedMainThread);
    else
        ClearRewarded();
    // Only background preloads are retried. A caller that was waiting has been told of the failure
    // and can ask again itself. The count works as for interstitials: n is the value before this
    // failure, and a successful load resets it.
    if (!waited && IsInternetReachable() && !adUnitId.empty()) {
        const int n = numRewardedLoadsOnFail_++;
        if (n < REWARDED_MAX_LOADS_ON_FAIL) LoadRewardedAd(adUnitId);
    }
}

void MediationAdverts::RewardedFailedMainThread() {
    if (onRewardedFailed_) onRewardedFailed_();
    ClearRewarded();
}

void MediationAdverts::ShowRewardedAd(const std::string& unitID) {
    isRewardedLoading_ = false;
    DDebug::Log(" ----- Rewarded STARTED -----");
    RewardedStarted();
    EnableSound(false);
    // Set before the SDK call, so a refusal reported during the call is matched to this show even
    // while an older one is still owed reports.
    rewardedShowOutstanding_ = true;
    std::weak_ptr<MediationAdverts> weak = weak_from_this();
    // Queued before the SDK is asked, so the opened step from its displayed report is queued
    // behind this one and finds a timer to stop.
    engine::MainThreadDispatcher::Instance().Enqueue([weak, unitID] {
        auto s = weak.lock();
        if (!s) return;
        s->KillRewardedDisplayTimeout();
        // Must follow the kill above, which sets this flag to true; in the other order the new
        // timer would count as cancelled from the start.
        s->rewardedDisplayTimoutKilled_ = false;
        s->rewardedDisplayTimeoutRoutine_ = RoutineRunner::Start(RewardedDisplayTimeout(weak, unitID));
    });
    sdk_->ShowRewardedAd(unitID);
}

engine::Routine MediationAdverts::RewardedDisplayTimeout(std::weak_ptr<MediationAdverts> self,
                                                         std::string unitID) {
    co_await engine::WaitForSecondsRealtime(REWARDED_DISPLAY_TIMEOUT);
    auto s = self.lock();
    if (!s) co_return;
    s->rewardedDisplayTimeoutRoutine_ = {};
    // A second guard beside stopping the routine: if it resumes after a kill, it ends here and
    // grants nothing.
    if (s->rewardedDisplayTimoutKilled_) co_return;
    DDebug::LogError("Rewarded display timeout");
    // The SDK still owes this show its reports; they must not reach a later request.
    ++s->abandonedRewardedShows_;
    s->abandonedAt_ = engine::Time::realtimeSinceStartup();
    // This also clears rewardedShowOutstanding_, so when IsLateRewardedReport finds that flag set,
    // it belongs to a newer show.
    s->RewardedAdFailedToDisplay(unitID, DISPLAY_TIMEOUT_ERROR);
}

void MediationAdverts::KillRewardedDisplayTimeout() {
    rewardedDisplayTimoutKilled_ = true;
    StopRoutine(rewardedDisplayTimeoutRoutine_);
}

void MediationAdverts::OnRewardedAdLoaded(const std::string& adUnitId) {
    numRewardedLoadsOnFail_ = 0;
    isRewardedLoading_ = false;
    DDebug::Log(" ----- Rewarded LOADED -----");
    RewardedLoaded();
    Dispatch(&MediationAdverts::KillRewardedLoadTimeout);
    // A show waiting since ShowRewarded starts now. For a plain preload nothing more happens, and
    // the advert stays with the SDK until it is asked for.
    if (displayAdAfterLoading_) {
        DispatchAction(onRewardedLoaded_);
        ShowRewardedAd(adUnitId);
    }
}

void MediationAdverts::OnRewardedAdDisplayed(const std::string&) {
    DDebug::Log(" ----- Rewarded OPENED -----");
    RewardedOpened(rewardedSource_);
    Dispatch(&MediationAdverts::RewardedOpenedMainThread);
}

void MediationAdverts::RewardedOpenedMainThread() {
    // An opened advert may run for as long as it likes, so the display timeout ends before the
    // caller is told.
    KillRewardedDisplayTimeout();
    if (onRewardedOpened_) onRewardedOpened_();
}

void MediationAdverts::OnRewardedReceivedReward(const std::string&) {
    DDebug::Log(" ----- Rewarded FINISHED -----");
    RewardedFinished(rewardedSource_);
    // Only noted here; onClosed receives it when the advert closes, which is how a caller tells a
    // full view from an early exit.
    rewardGranted_ = true;
    if (onRewardedComplete_) Dispatch(&MediationAdverts::RewardedCompleteMainThread);
}

void MediationAdverts::RewardedCompleteMainThread() {
    if (onRewardedComplete_) onRewardedComplete_();
}

// Plays out a whole successful show, so a caller with all the callbacks set gets onOpened,
// onComplete and onClosed(true), not onFailed. The order matters: the opened step stops the
// display timer, and the reward must be noted before the dismissal reads it.
void MediationAdverts::RewardedAdFailedToDisplay(const std::string& adUnitId, int errorCode) {
    rewardedShowOutstanding_ = false;
    DDebug::LogError("Rewarded ad failed to display - granting the reward to the user. Error: " +
                     std::to_string(errorCode));
    OnRewardedAdDisplayed(adUnitId);
    OnRewardedReceivedReward(adUnitId);
    OnRewardedAdDismissed(adUnitId);
}

void MediationAdverts::OnRewardedAdDismissed(const std::string& adUnitId) {
    DDebug::Log(" ----- Rewarded CLOSED -----", DEBUG_LOG_TAG);
    rewardedShowOutstanding_ = false;
    RewardedClosed(rewardGranted_);
    EnableSound(true);
    // A rewarded advert counts towards interstitial capping: with a capping of 30, closing at 500
    // s blocks interstitials until 530 s.
    ResetInterstitialCappingTime();
    if (onRewardedClosed_)
        Dispatch(&MediationAdverts::RewardClosedMainThread);
    else
        ClearRewarded();
    // The next advert is requested before the caller hears of the close. A ShowRewarded soon after
    // finds the loading flag set and waits for this request.
    LoadRewardedAd(adUnitId);
}

void MediationAdverts::RewardClosedMainThread() {
    // Must come before ClearRewarded, which resets rewardGranted_ and would turn an earned reward
    // into false. adDisplayed_ is also released only afterwards.
    if (onRewardedClosed_) onRewardedClosed_(rewardGranted_);
    ClearRewarded();
}

void MediationAdverts::OnRewardedAdClicked(const std::string&) {
    DDebug::Log(" ----- Rewarded CLICKED -----");
    RewardedClicked();
}

// Drops everything that belongs to the caller's request and lets the next show start. The
// outstanding flag and the abandoned count are left alone, because they follow what the SDK still
// has to report.
void MediationAdverts::ClearRewarded() {
    onRewardedComplete_ = nullptr;
    onRewardedClosed_ = nullptr;
    onRewardedFailed_ = nullptr;
    onRewardedLoaded_ = nullptr;
    onRewardedOpened_ = nullptr;
    rewardGranted_ = false;
    adDisplayed_ = false;
    displayAdAfterLoading_ = false;
}

void MediationAdverts::KillEmergencyRewardedLoadingRestore() {
    StopRoutine(emergencyRewardedLoadingRestoreRoutine_);
}

// Both timers watch over the same load, so its end stops both.
void MediationAdverts::KillRewardedLoadTimeout() {
    KillEmergencyRewardedLoadingRestore();
    StopRoutine(rewardedLoadTimeoutRoutine_);
}

}  // namespace Korvel::Ads
