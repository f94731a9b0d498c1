#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/AdvertSdk.h"
#include "services/adverts/Adverts.h"

namespace Korvel::Ads {

// The advert service over the mediation SDK: start-up and consent, interstitials, the banner
// (MediationAdverts.cpp) and rewarded adverts (MediationAdvertsRewarded.cpp). Main thread only.
// Every caller callback is handed to the main-thread dispatcher, so it runs on a later frame than
// its cause. The timeouts wait real seconds: a sped-up game must not cut an advert short.
class MediationAdverts final : public Adverts, public std::enable_shared_from_this<MediationAdverts> {
  public:
    static constexpr const char* CONSENT_GIVEN_KEY = "GDPR_CONSENT_GIVEN";
    // The emergency unlock of rewarded loading.
    static constexpr float EMERGENCY_REWARDED_LOADING_RESTORE = 90;
    // How long reports of a show this service timed out are taken as late (real seconds).
    static constexpr float LATE_REPORT_WINDOW = 120;

    static std::shared_ptr<MediationAdverts> Create();
    ~MediationAdverts() override;
    MediationAdverts(const MediationAdverts&) = delete;
    MediationAdverts& operator=(const MediationAdverts&) = delete;

    void Initialize(const std::string& appID, InitAction onInitResult) override;
    InitResult InitializationResult() const override { return initResult_; }
    void SetGDPRConsent(bool consent) override;
    bool IsGDPRConsentGranted() const override;
    void IsGDPRConsentGranted(bool value) override;
    void InitializeInterstitial(const std::string& adUnitID, int interstitialsCapping) override;
    bool IsInterstitialAvailable(const std::string& adUnitID) override;
    bool IsInterstitialsCapped() const override;
    void ShowInterstitial(const std::string& adUnitID, Action onFinished, Action onFailed,
                          Action onOpened) override;
    void LoadInterstitial(const std::string& adUnitID) override;
    void ResetInterstitialCappingTime() override;
    void InitializeRewarded(const std::string& adUnitID) override;
    bool IsRewardedAvailable(const std::string& adUnitID) const override;
    void StopRewardedLoading(const std::string& adUnitID) override;
    void ShowRewarded(const std::string& unitID, const std::string& source, Action onComplete,
                      ClosedAction onClosed, Action onFailed, Action onLoaded, Action onOpened = {}) override;
    void InitializeBanner(const std::string& adUnitID) override;
    bool IsBannerAvailable(const std::string&) const override { return bannerLoaded_; }
    bool IsBannerHidden(const std::string&) const override { return bannerHidden_; }
    void ShowBanner(const std::string& adUnitID) override;
    void HideBanner(const std::string& adUnitID) override;

    void ResetSelf();
    void ShowBannerDefinitely(const std::string& adUnitID);

    // SDK handlers.
    void OnSdkInitialized(engine::AdvertSdk::Configuration configuration);
    void OnInterstitialLoaded(const std::string& adUnitId);
    void OnInterstitialFailedToLoad(const std::string& adUnitId, int errorCode);
    void InterstitialFailedToDisplay(const std::string& adUnitId, int errorCode);
    void OnInterstitialDismissed(const std::string& adUnitId);
    void OnInterstitialClicked(const std::string& adUnitId);
    void OnInterstitialDisplayed(const std::string& adUnitId);
    void OnBannerAdLoadedEvent(const std::string& adUnitId);
    void OnBannerAdFailedEvent(const std::string& adUnitId, int errorCode);
    void OnBannerAdCollapsed(const std::string&) {}
    void OnRewardedAdLoaded(const std::string& adUnitId);
    void OnRewardedFailedToLoad(const std::string& adUnitId, int errorCode);
    void OnRewardedAdDisplayed(const std::string& adUnitId);
    void RewardedAdFailedToDisplay(const std::string& adUnitId, int errorCode);
    void OnRewardedReceivedReward(const std::string& adUnitId);
    void OnRewardedAdDismissed(const std::string& adUnitId);
    void OnRewardedAdClicked(const std::string& adUnitId);

    InitResult ValidateGeneralDataProtectionRegulation(engine::AdvertSdk::ConsentDialogState state) const;
    void EnableSound(bool bEnabled);
    static bool IsInternetReachable();

    // What tests look at.
    bool adDisplayed() const { return adDisplayed_; }
    bool isRewardedLoading() const { return isRewardedLoading_; }
    bool displayAdAfterLoading() const { return displayAdAfterLoading_; }
    bool isInterstitialLoading() const { return isInterstitialLoading_; }
    int numRewardedLoadsOnFail() const { return numRewardedLoadsOnFail_; }
    int numInterstitialLoadsOnFail() const { return numInterstitialLoadsOnFail_; }
    bool rewardGranted() const { return rewardGranted_; }
    bool bannerLoading() const { return bannerLoading_; }

  private:
    MediationAdverts();

    void InterstitialOpenedMainThread();
    void InterstitialFailedMainThread();
    void InterstitialClosedMainThread();
    void KillInterstitialDisplayTimeout();
    static engine::Routine InterstitialDisplayTimeout(std::weak_ptr<MediationAdverts> self,
                                                      std::string adUnitId);
    void ClearInterstitial();
    bool IsInterstitialReady(const std::string& adUnitID) const;
    void LoadBanner(const std::string& adUnitID, engine::AdvertSdk::BannerPosition position);

    void LoadRewardedAd(const std::string& adUnitID);
    void ShowRewardedAd(const std::string& unitID);
    static engine::Routine RewardedLoadTimeout(std::weak_ptr<MediationAdverts> self, std::string unitID);
    static engine::Routine RewardedDisplayTimeout(std::weak_ptr<MediationAdverts> self, std::string unitID);
    static engine::Routine EmergencyRewardedLoadingRestore(std::weak_ptr<MediationAdverts> self);
    void KillRewardedLoadTimeout();
    void KillRewardedDisplayTimeout();
    void KillEmergencyRewardedLoadingRestore();
    void RewardedOpenedMainThread();
    void RewardedCompleteMainThread();
    void RewardedFailedMainThread();
    void RewardClosedMainThread();
    void ClearRewarded();
    // A rewarded report from the SDK about a show this service already ended itself (its display
    // timeout): dropped, so it cannot reach a newer request.
    enum class Report { FailedToDisplay, Hidden, Other };
    bool IsLateRewardedReport(Report report);

    // Hands work to the main-thread dispatcher; it is skipped if the service is gone by then.
    void Dispatch(void (MediationAdverts::*step)());
    void DispatchAction(const Action& action);
    static void StopRoutine(engine::RoutineHandle& handle);
    void RegisterInterstitialHandlers();
    void RegisterRewardedHandlers();
    void RegisterBannerHandlers();

    std::shared_ptr<engine::AdvertSdk> sdk_;
    uint64_t owner_ = 0;      // the SDK subscriptions of this service
    uint64_t initOwner_ = 0;  // its SDK-start subscription

    bool rewardedDisplayTimoutKilled_ = false;
    InitAction onInitResult_;
    Action onInterstitialFinished_;
    Action onInterstitialFailed_;
    Action onInterstitialOpened_;
    Action onRewardedComplete_;
    ClosedAction onRewardedClosed_;
    Action onRewardedFailed_;
    Action onRewardedLoaded_;
    Action onRewardedOpened_;
    bool rewardGranted_ = false;
    bool bannerLoading_ = false;
    bool bannerLoaded_ = false;
    bool bannerHidden_ = true;
    bool bannerisQueued_ = true;
    std::string bannerUnitId_;
    // Rewarded shows the SDK still owes a report for, after this service timed them out.
    int abandonedRewardedShows_ = 0;
    float abandonedAt_ = 0;
    bool rewardedShowOutstanding_ = false;  // asked the SDK to show; no end reported yet
};

}  // namespace Korvel::Ads
