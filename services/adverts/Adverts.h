/*
 * Defines the advert package's multicast event and the abstract service that the game's advert
 * code is written against. An implementation fills in the virtual methods, keeps its progress in
 * the protected fields and raises the shared static events as things happen. Answers reach a
 * caller by two routes: the Action arguments serve the one request they came with, while the
 * events tell every listener about activity in general.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/Routine.h"

namespace Korvel::Ads {

// A multicast event of the advert package. Adding twice holds the listener twice; removing takes
// its last entry out. Main thread only.
template <class... A>
class AdsEvent {
  public:
    using Fn = std::function<void(A...)>;
    void Add(engine::ListenerId id, Fn fn) {
        // An empty function is dropped here, because calling one in Invoke would throw
        // std::bad_function_call.
        if (fn) list_.push_back({std::move(id), std::move(fn)});
    }
    // Searches from the back, so the newest entry with this id goes first; an unknown id changes
    // nothing.
    void Remove(const engine::ListenerId& id) {
        for (auto it = list_.rbegin(); it != list_.rend(); ++it)
            if (it->id == id) {
                // A reverse iterator's base() points one place after its element, hence the
                // std::next. With ids a, b, a, removing a finds the last entry, erases index 2 and
                // leaves a, b. The erase spoils the loop's iterators, so the method must return
                // right after it.
                list_.erase(std::next(it).base());
                return;
            }
    }
    // The listeners at the time of the call; none: nothing happens.
    void Invoke(A... args) const {
        // The copy lets a listener add or remove entries while the loop runs. One added now is
        // first called at the next Invoke; one removed now is still called this time, so what it
        // uses must outlive the call.
        const auto copy = list_;
        // The arguments are passed on without being moved, so the first listener cannot empty a
        // string that the next one needs.
        for (const auto& e : copy) e.fn(args...);
    }
    void Clear() { list_.clear(); }
    size_t size() const { return list_.size(); }

  private:
    // The id is kept beside the function because std::function objects cannot be compared, and
    // Remove needs something to match.
    struct Entry {
        engine::ListenerId id;
        Fn fn;
    };
    std::vector<Entry> list_;
};

// The contract of an advert service, the state every implementation keeps, and the package's
// events, through which anyone can follow advert activity.
class Adverts {
  public:
    enum class InitResult : int { success = 0, failed = 1, consentRequired = 2, notInitialized = 3 };
    enum class Type : int { rewarded = 0, interstitial = 1, banner = 2 };
    using Action = std::function<void()>;
    using ClosedAction = std::function<void(bool)>;
    using InitAction = std::function<void(InitResult)>;

    // This and the display time-out add up to 60 + 4 = 64, under the 70 of
    // AdvertPopup::REQUEST_TIMEOUT. If the sum went past 70, the popup could fail a request that
    // the service was still working on.
    static constexpr float REWARDED_LOAD_TIMEOUT = 60;
    static constexpr float REWARDED_DISPLAY_TIMEOUT = 4;
    static constexpr int REWARDED_MAX_LOADS_ON_FAIL = 3;
    static constexpr float INTERSTITIAL_DISPLAY_TIMEOUT = 4;
    static constexpr int INTERSTITIAL_MAX_LOAD_ON_FAIL = 3;
    static constexpr const char* DEBUG_LOG_TAG = "Ads";
    // The service's own failure codes; every other code is the SDK's.
    static constexpr int NO_INTERNET_ERROR = 100;
    static constexpr int REWARDED_LOAD_TIMEOUT_ERROR = 101;
    static constexpr int REWARDED_STOPPED_ERROR = 102;
    static constexpr int DISPLAY_TIMEOUT_ERROR = 103;

    // Virtual, so that deleting an implementation through an Adverts pointer runs its own
    // destructor.
    virtual ~Adverts() = default;

    // The outcome comes through onInitResult; the call itself returns nothing.
    virtual void Initialize(const std::string& appID, InitAction onInitResult) = 0;
    virtual InitResult InitializationResult() const = 0;
    virtual void SetGDPRConsent(bool consent) = 0;
    virtual bool IsGDPRConsentGranted() const = 0;
    virtual void IsGDPRConsentGranted(bool value) = 0;
    virtual void InitializeInterstitial(const std::string& adUnitID, int interstitialsCapping) = 0;
    virtual bool IsInterstitialAvailable(const std::string& adUnitID) = 0;
    virtual bool IsInterstitialsCapped() const = 0;
    // There is no closed action here: onFinished is the end of a shown interstitial, and
    // AdvertPopup runs both its complete and closed handlers from it.
    virtual void ShowInterstitial(const std::string& adUnitID, Action onFinished, Action onFailed,
                                  Action onOpened) = 0;
    virtual void LoadInterstitial(const std::string& adUnitID) = 0;
    virtual void ResetInterstitialCappingTime() = 0;
    virtual void InitializeRewarded(const std::string& adUnitID) = 0;
    virtual bool IsRewardedAvailable(const std::string& adUnitID) const = 0;
    virtual void StopRewardedLoading(const std::string& adUnitID) = 0;
    // An implementation must report onComplete before onClosed: AdvertPopup ends the request on
    // closed and ignores a complete that comes later, so the player would lose the reward.
    virtual void ShowRewarded(const std::string& unitID, const std::string& source, Action onComplete,
                              ClosedAction onClosed, Action onFailed, Action onLoaded,
                              Action onOpened = {}) = 0;
    virtual void InitializeBanner(const std::string& adUnitID) = 0;
    virtual bool IsBannerAvailable(const std::string& adUnitID) const = 0;
    virtual bool IsBannerHidden(const std::string& adUnitID) const = 0;
    virtual void ShowBanner(const std::string& adUnitID) = 0;
    virtual void HideBanner(const std::string& adUnitID) = 0;

    // The events, shared by every service object.
    static AdsEvent<>& OnInterstitialStartedEvent();
    static AdsEvent<>& OnInterstitialRequestEvent();
    static AdsEvent<>& OnInterstitialLoadedEvent();
    static AdsEvent<>& OnInterstitialFinishedEvent();
    static AdsEvent<>& OnInterstitialClickedEvent();
    static AdsEvent<std::string>& OnInterstitialFailedEvent();
    static AdsEvent<>& OnInterstitialOpenedEvent();
    static AdsEvent<>& OnRewardedStartedEvent();
    static AdsEvent<>& OnRewardedRequestEvent();
    static AdsEvent<>& OnRewardedLoadedEvent();
    static AdsEvent<std::string>& OnRewardedFinishedEvent();
    static AdsEvent<>& OnRewardedClickedEvent();
    static AdsEvent<std::string>& OnRewardedFailedEvent();
    static AdsEvent<std::string>& OnRewardedOpenedEvent();
    static AdsEvent<bool>& OnRewardedClosedEvent();
    static AdsEvent<>& OnBannerLoadedEvent();
    static AdsEvent<>& OnBannerShowedEvent();
    static AdsEvent<>& OnBannerHideEvent();
    static AdsEvent<std::string>& OnBannerFailedToLoadEvent();

    void IntertstitialStarted() const;
    void IntertstitialRequest() const;
    void IntertstitialLoaded() const;
    void IntertstitialFinished() const;
    void IntertstitialClicked() const;
    void IntertstitialFailed(const std::string& failMessage) const;
    void IntertstitialOpened() const;
    void RewardedStarted() const;
    void RewardedRequest() const;
    void RewardedLoaded() const;
    void RewardedFinished(const std::string& source) const;
    void RewardedClicked() const;
    void RewardedFailed(const std::string& failMessage) const;
    void RewardedOpened(const std::string& source) const;
    void RewardedClosed(bool rewardGranted) const;
    void BannerLoaded() const;
    void BannerShow() const;
    void BannerHide() const;
    void BannerFailedToLoad(const std::string& failMessage) const;

    // Every event back to no listener.
    static void ClearEvents();

  protected:
    Adverts() = default;

    // The base class neither reads nor changes the fields from here on; keeping them true to the
    // advert's real state is up to the implementation.
    bool adDisplayed_ = false;
    // The start value has to be written out, because a zeroed InitResult would read as success.
    InitResult initResult_ = InitResult::notInitialized;
    bool isInterstitialInitialized_ = false;
    bool isInterstitialLoading_ = false;
    int numInterstitialLoadsOnFail_ = 0;
    engine::RoutineHandle interstitialDisplayTimeoutRoutine_;
    engine::RoutineHandle rewardedLoadTimeoutRoutine_;
    engine::RoutineHandle rewardedDisplayTimeoutRoutine_;
    engine::RoutineHandle emergencyRewardedLoadingRestoreRoutine_;
    bool isRewardedInitialized_ = false;
    bool isRewardedLoading_ = false;
    bool displayAdAfterLoading_ = false;
    std::string rewardedUnitId_;
    // Stands in until a request names its source, so reports do not carry an empty one.
    std::string rewardedSource_ = "unknown";
    int numRewardedLoadsOnFail_ = 0;
    int interstitialsCapping_ = 0;
    float timeLastInterstitialClosed_ = 0;
};

}  // namespace Korvel::Ads
