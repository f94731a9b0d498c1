/*
 * Holds the listener lists behind the advert events and the small methods that raise them. The
 * lists sit in one process-wide struct reached through E(), so all service objects share them. A
 * service calls a raising method such as RewardedOpened, which invokes the matching list;
 * listeners join through the static On...Event accessors.
 */
#include "services/adverts/Adverts.h"

#include "engine/core/ProcessState.h"

namespace Korvel::Ads {

namespace {
// Static events outlive any one service, so they are process state a test can reset.
struct AdvertsEvents {
    AdsEvent<> interstitialStarted, interstitialRequest, interstitialLoaded, interstitialFinished,
        interstitialClicked, interstitialOpened;
    // The string is the failure message, as it is for the rewarded and banner failures.
    AdsEvent<std::string> interstitialFailed;
    AdsEvent<> rewardedStarted, rewardedRequest, rewardedLoaded, rewardedClicked;
    // The three strings differ in meaning: finished and opened carry the request's source, failed
    // carries the message.
    AdsEvent<std::string> rewardedFinished, rewardedFailed, rewardedOpened;
    // True when the reward was granted before the advert closed.
    AdsEvent<bool> rewardedClosed;
    AdsEvent<> bannerLoaded, bannerShowed, bannerHide;
    AdsEvent<std::string> bannerFailedToLoad;
};
// Looked up on each call and not cached, so a reset of the process state takes effect at the next
// use.
AdvertsEvents& E() {
    return engine::ProcessState::Get<AdvertsEvents>();
}
}  // namespace

// Returns the shared list itself, so Add and Remove on the result change what later calls of the
// raising methods reach. It needs no service object, so a listener can join before one is made.
AdsEvent<>& Adverts::OnInterstitialStartedEvent() {
    return E().interstitialStarted;
}
AdsEvent<>& Adverts::OnInterstitialRequestEvent() {
    return E().interstitialRequest;
}
AdsEvent<>& Adverts::OnInterstitialLoadedEvent() {
    return E().interstitialLoaded;
}
AdsEvent<>& Adverts::OnInterstitialFinishedEvent() {
    return E().interstitialFinished;
}
AdsEvent<>& Adverts::OnInterstitialClickedEvent() {
    return E().interstitialClicked;
}
AdsEvent<std::string>& Adverts::OnInterstitialFailedEvent() {
    return E().interstitialFailed;
}
AdsEvent<>& Adverts::OnInterstitialOpenedEvent() {
    return E().interstitialOpened;
}
AdsEvent<>& Adverts::OnRewardedStartedEvent() {
    return E().rewardedStarted;
}
AdsEvent<>& Adverts::OnRewardedRequestEvent() {
    return E().rewardedRequest;
}
AdsEvent<>& Adverts::OnRewardedLoadedEvent() {
    return E().rewardedLoaded;
}
AdsEvent<std::string>& Adverts::OnRewardedFinishedEvent() {
    return E().rewardedFinished;
}
AdsEvent<>& Adverts::OnRewardedClickedEvent() {
    return E().rewardedClicked;
}
AdsEvent<std::string>& Adverts::OnRewardedFailedEvent() {
    return E().rewardedFailed;
}
AdsEvent<std::string>& Adverts::OnRewardedOpenedEvent() {
    return E().rewardedOpened;
}
AdsEvent<bool>& Adverts::OnRewardedClosedEvent() {
    return E().rewardedClosed;
}
AdsEvent<>& Adverts::OnBannerLoadedEvent() {
    return E().bannerLoaded;
}
AdsEvent<>& Adverts::OnBannerShowedEvent() {
    return E().bannerShowed;
}
AdsEvent<>& Adverts::OnBannerHideEvent() {
    return E().bannerHide;
}
AdsEvent<std::string>& Adverts::OnBannerFailedToLoadEvent() {
    return E().bannerFailedToLoad;
}

// The raising methods are const because they touch the shared lists and none of the service's own
// state. They only tell the listeners; the handlers of a single request are not called from here.
void Adverts::IntertstitialStarted() const {
    E().interstitialStarted.Invoke();
}
void Adverts::IntertstitialRequest() const {
    E().interstitialRequest.Invoke();
}
void Adverts::IntertstitialLoaded() const {
    E().interstitialLoaded.Invoke();
}
void Adverts::IntertstitialFinished() const {
    E().interstitialFinished.Invoke();
}
void Adverts::IntertstitialClicked() const {
    E().interstitialClicked.Invoke();
}
void Adverts::IntertstitialFailed(const std::string& failMessage) const {
    E().interstitialFailed.Invoke(failMessage);
}
void Adverts::IntertstitialOpened() const {
    E().interstitialOpened.Invoke();
}
void Adverts::RewardedStarted() const {
    E().rewardedStarted.Invoke();
}
void Adverts::RewardedRequest() const {
    E().rewardedRequest.Invoke();
}
void Adverts::RewardedLoaded() const {
    E().rewardedLoaded.Invoke();
}
// Passes on the source given by the caller, not the rewardedSource_ kept in the object.
void Adverts::RewardedFinished(const std::string& source) const {
    E().rewardedFinished.Invoke(source);
}
void Adverts::RewardedClicked() const {
    E().rewardedClicked.Invoke();
}
void Adverts::RewardedFailed(const std::string& failMessage) const {
    E().rewardedFailed.Invoke(failMessage);
}
void Adverts::RewardedOpened(const std::string& source) const {
    E().rewardedOpened.Invoke(source);
}
void Adverts::RewardedClosed(bool rewardGranted) const {
    E().rewardedClosed.Invoke(rewardGranted);
}
void Adverts::BannerLoaded() const {
    E().bannerLoaded.Invoke();
}
void Adverts::BannerShow() const {
    E().bannerShowed.Invoke();
}
void Adverts::BannerHide() const {
    E().bannerHide.Invoke();
}
void Adverts::BannerFailedToLoad(const std::string& failMessage) const {
    E().bannerFailedToLoad.Invoke(failMessage);
}

// Assigns a fresh struct over the old one in place, so references from the On...Event accessors
// stay valid and now see empty lists. An Invoke already running works on its own copy and still
// calls its remaining listeners.
void Adverts::ClearEvents() {
    E() = AdvertsEvents{};
}

}  // namespace Korvel::Ads
