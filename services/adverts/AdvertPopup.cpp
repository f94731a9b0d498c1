/*
 * Carries one advert request at a time from the game to AdController and brings the answer back.
 * Show puts the request's handlers in a shared Record, turns it away if it cannot run, and
 * otherwise raises the loading overlay, starts the time-out and calls the service. The service's
 * callbacks and the time-out all hold that Record; whichever ends it first sets `ended`, and the
 * others then return without effect. isDisplayed_ marks the popup as taken from Show until Hide.
 */
#include "services/adverts/AdvertPopup.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/platform/Reachability.h"
#include "features/boosts/FiveSecondSectionManager.h"
#include "foundation/AnalyticEvents.h"
#include "foundation/DDebug.h"
#include "foundation/Evt.h"
#include "foundation/RoutineRunner.h"
#include "services/adverts/AdController.h"

ENGINE_DESCRIBE(AdLoadingPopup, engine::Component, ENGINE_METHOD(Show), ENGINE_METHOD(Hide))
ENGINE_DESCRIBE(AdvertPopup, engine::Component, ENGINE_FIELD(loadingPopup_), ENGINE_FIELD(noInternetPopup_),
                ENGINE_METHOD(Hide), ENGINE_METHOD(ShowNoInternetPopup), ENGINE_METHOD(HideNoInternetPopup),
                ENGINE_METHOD(Init))

using Korvel::Helpers::DDebug;

void AdLoadingPopup::Show() {
    gameObject()->SetActive(true);
}

void AdLoadingPopup::Hide() {
    gameObject()->SetActive(false);
}

namespace {
struct AdvertPopupStatics {
    engine::Handle<AdvertPopup> instance;
};
AdvertPopupStatics& S() {
    return engine::ProcessState::Get<AdvertPopupStatics>();
}
bool InternetReachable() {
    return engine::Reachability::internetReachability() != engine::NetworkReachability::NotReachable;
}
}  // namespace

AdvertPopup* AdvertPopup::Instance() {
    return S().instance.get();
}

void AdvertPopup::Request(Type adType, const std::string& source, Action completeHandler,
                          Action closedHandler, Action failHandler) {
    // The handlers are moved away in this branch, so it must return before the code below uses
    // failHandler.
    if (AdvertPopup* popup = Instance()) {
        popup->Show(adType, source, std::move(completeHandler), std::move(closedHandler),
                    std::move(failHandler));
        return;
    }
    DDebug::LogWarning("Advert \"" + source + "\" asked for with no advert popup in the scene");
    if (failHandler) failHandler();
}

void AdvertPopup::Awake() {
    S().instance = this;
    // The scene leaves the popup's object on so that it is made with the scene; idle, it is off.
    Init();
}

void AdvertPopup::OnDestroy() {
    // A newer popup may have taken the slot already; an older one that goes later must not clear
    // it.
    if (S().instance.get() == this) S().instance.reset();
}

// Turns the popup itself off but its direct children's own flags on, so switching the popup's
// object on is enough to bring them along.
void AdvertPopup::Init() {
    gameObject()->SetActive(false);
    for (engine::Transform* child : gameObject()->transform().children())
        child->gameObject()->SetActive(true);
}

bool AdvertPopup::loadingShown() const {
    const engine::GameObject* go = loadingPopup_.get();
    return go && go->activeSelf();
}

bool AdvertPopup::noInternetShown() const {
    const engine::GameObject* go = noInternetPopup_.get();
    return go && go->activeSelf();
}

void AdvertPopup::ShowLoadingPopup() {
    if (engine::GameObject* go = loadingPopup_.get())
        if (auto* loading = go->GetComponent<AdLoadingPopup>()) loading->Show();
}

void AdvertPopup::HideLoadingPopup() {
    if (engine::GameObject* go = loadingPopup_.get())
        if (auto* loading = go->GetComponent<AdLoadingPopup>()) loading->Hide();
}

void AdvertPopup::ShowNoInternetPopup() {
    if (engine::GameObject* go = noInternetPopup_.get()) go->SetActive(true);
}

void AdvertPopup::HideNoInternetPopup() {
    if (engine::GameObject* go = noInternetPopup_.get()) go->SetActive(false);
}

void AdvertPopup::Hide() {
    // A rewarded advert calls this twice, from complete and again from closed; the second call
    // stops here. Clearing the flag is what lets the next request in.
    if (!isDisplayed_) return;
    gameObject()->SetActive(false);
    isDisplayed_ = false;
}

// Answers the refused request alone. It leaves the overlay and isDisplayed_ as they are, because
// they may belong to the request under way.
void AdvertPopup::Refuse(const RecordPtr& record, const char* why) {
    DDebug::LogWarning(std::string("Advert request refused: ") + why, "Ads");
    record->ended = true;
    if (record->fail) record->fail();
}

void AdvertPopup::Show(Type adType, const std::string& source, Action completeHandler, Action closedHandler,
                       Action failHandler) {
    auto record = std::make_shared<Record>();
    record->complete = std::move(completeHandler);
    record->closed = std::move(closedHandler);
    record->fail = std::move(failHandler);
    record->type = adType;
    lastSource_ = source;
    AdController* ads = AdController::Instance();
    // An interstitial that is not ready fails quietly, before any overlay or log line; a missing
    // facade counts as not ready. A rewarded request is not tested here, since it may still have
    // to load behind the overlay.
    if (adType == Type::interstitial && !(ads && ads->IsInterstitialAvailable())) {
        record->ended = true;
        if (record->fail) record->fail();
        return;
    }
    // The service ignores a request made while it shows or waits to show another advert: refused
    // here, before the overlay goes up, so that nothing waits for an answer that never comes.
    if (isDisplayed_) return Refuse(record, "another advert request is under way");
    // isDisplayed_ alone is not enough: complete hides the popup while the rewarded advert may
    // still be waiting for its closed report, so the service is asked as well.
    if (ads && ads->IsAdvertInProgress()) return Refuse(record, "another advert is under way");
    // The flag and the overlay are set before the service is called because it may fail at once,
    // inside the call; the failed callback then finds them in place and takes them down.
    isDisplayed_ = true;
    ShowLoadingPopup();
    RoutineRunner::Start(RequestTimeout(engine::Handle<AdvertPopup>(this), record));
    if (adType == Type::rewarded)
        ShowRewarded(source, record);
    else
        ShowInterstitial(record);
}

void AdvertPopup::ShowRewarded(const std::string& source, const RecordPtr& record) {
    // The callbacks may run after the popup is gone, so they hold a handle and look it up at each
    // use. The Record is shared, so the caller still gets its answer without a popup.
    engine::Handle<AdvertPopup> self(this);
    auto opened = [self, record] {
        if (record->ended) return;
        record->opened = true;
        FiveSecondSectionManager::WatchedAd();
        AdvertPopup* popup = self.get();
        if (popup) {
            popup->HideLoadingPopup();
            // Show leaves the popup's object off; it goes on here, once the advert has opened, and
            // Hide turns it off again.
            popup->gameObject()->SetActive(true);
        }
        AttributionController::OnAd();
        AttributionController::OnRewardedAd();
    };
    // Pays the reward but does not set `ended`, because closed is still to come and has its own
    // handler to run. If closed came first, the request has ended and nothing is paid.
    auto complete = [self, record] {
        if (record->ended) return;
        FiveSecondSectionManager::WatchedAd();
        // The reward is this request's once: a repeated report pays nothing more.
        Action grant = std::move(record->complete);
        // A moved-from std::function may still hold something, so it is emptied by hand; a second
        // complete then finds no reward to grant.
        record->complete = nullptr;
        if (grant) grant();
        Evt<>::Dispatch(videoAdWatchedEvent);
        if (AdvertPopup* popup = self.get()) popup->Hide();
    };
    auto closed = [self, record](bool) {
        if (record->ended) return;
        // Set before the handler runs, so that a late failure or time-out cannot answer the
        // request again.
        record->ended = true;
        FiveSecondSectionManager::WatchedAd();
        if (AdvertPopup* popup = self.get()) {
            popup->HideLoadingPopup();  // closed without having opened: the overlay goes too
            // Hide comes before the caller's handler, so isDisplayed_ no longer blocks a new
            // request made from inside it. The failed callback keeps the same order.
            popup->Hide();
        }
        if (record->closed) record->closed();
    };
    auto failed = [self, record] {
        if (record->ended) return;
        record->ended = true;
        FiveSecondSectionManager::WatchedAd();
        if (AdvertPopup* popup = self.get()) {
            popup->HideLoadingPopup();
            if (!InternetReachable()) popup->ShowNoInternetPopup();
            popup->Hide();
        }
        if (record->fail) record->fail();
    };
    AdController* ads = AdController::Instance();
    // Show lets a rewarded request through without a facade. Calling the failed callback, not just
    // the handler, also takes down the overlay that Show has raised.
    if (!ads) {
        DDebug::LogError("Trying to display rewarded while adverts are not initialized");
        failed();
        return;
    }
    ads->ShowRewarded(
        source, complete, closed, failed, [] {}, opened);
}

void AdvertPopup::ShowInterstitial(const RecordPtr& record) {
    engine::Handle<AdvertPopup> self(this);
    auto opened = [self, record] {
        if (record->ended) return;
        record->opened = true;
        if (AdvertPopup* popup = self.get()) popup->HideLoadingPopup();
        AttributionController::OnAd();
        AttributionController::OnInterstitialAd();
    };
    // An interstitial has no separate closed report, so its end runs both complete and closed.
    // isDisplayed_ stays true while they run, so a request made from either of them fails. The
    // popup is looked up again afterwards, as a handler may have destroyed it.
    auto finished = [self, record] {
        if (record->ended) return;
        record->ended = true;
        if (AdvertPopup* popup = self.get()) popup->HideLoadingPopup();
        if (record->complete) record->complete();
        if (record->closed) record->closed();
        if (AdvertPopup* popup = self.get()) popup->Hide();
    };
    auto failed = [self, record] {
        if (record->ended) return;
        record->ended = true;
        if (AdvertPopup* popup = self.get()) popup->HideLoadingPopup();
        if (record->fail) record->fail();
        if (AdvertPopup* popup = self.get()) popup->Hide();
    };
    // No null test is needed: Show passes an interstitial on only after it has found a facade with
    // one available.
    AdController::Instance()->ShowInterstitial(finished, failed, opened);
}

// Both parameters are values, so the routine keeps the Record alive through the wait and can tell
// whether the popup still exists.
engine::Routine AdvertPopup::RequestTimeout(engine::Handle<AdvertPopup> popup, RecordPtr record) {
    co_await engine::WaitForSecondsRealtime(REQUEST_TIMEOUT);
    // Opened: the advert is on screen and the player ends it; ended: it was answered.
    if (record->opened || record->ended) co_return;
    // Marked before the fail handler runs; a service callback that arrives later returns at once,
    // so the caller hears one answer.
    record->ended = true;
    DDebug::LogWarning("Advert request had no answer in time; the loading overlay goes", "Ads");
    if (AdvertPopup* p = popup.get()) {
        p->HideLoadingPopup();
        p->Hide();
    }
    if (record->fail) record->fail();
}
