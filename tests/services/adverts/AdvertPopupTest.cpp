/*
 * Sends rewarded and interstitial requests through AdvertPopup in a loaded café, with a simulated
 * SDK playing the adverts. The fixture loads the game and collects handler names in call order; a
 * test then steps frames and compares that list with the overlays, the five-second offer's counter
 * and the attribution events. Reachability and the counter outlive a single request, so tests
 * reset them or measure from a baseline. Consent has to be stored before the café loads for
 * adverts to start.
 */
#include "engine/platform/Analytics.h"
#include "engine/platform/Reachability.h"
#include "features/boosts/FiveSecondSectionManager.h"
#include "foundation/Evt.h"
#include "services/adverts/AdController.h"
#include "services/adverts/AdvertPopup.h"
#include "tests/cafe/CafeFixture.h"

namespace {

using Sdk = engine::SimulatedAdvertSdk;
using Result = Sdk::ShowOutcome::Result;
using Type = AdvertPopup::Type;

// The shipped café with adverts started; every handler of a request is written to `seen`.
class AdvertPopupTest : public CafeTest {
  protected:
    ~AdvertPopupTest() override { engine::Reachability::Reset(); }
    // Progress and consent go in before LoadCafe, because the adverts start while the café loads
    // and settles. The 60 frames then give the first advert a second to load, so a request made
    // right after Start finds one ready.
    void Start(bool consent = true) {
        Hollowbean::GameProgress::SetWorldVisitedBefore();
        Hollowbean::GameProgress::SetTutorialFinished(true);
        if (consent) StoreAdvertConsent();
        LoadCafe();
        Settle();
        Frames(60);
        Evt<>::Register(
            AdvertPopup::videoAdWatchedEvent,
            Evt<>::Delegate(engine::ListenerId{{}, "test"}, [this] { seen.push_back("watched event"); }));
    }
    static AdvertPopup* popup() { return AdvertPopup::Instance(); }
    void Request(Type type = Type::rewarded) {
        popup()->Show(
            type, "Test", [this] { seen.push_back("complete"); }, [this] { seen.push_back("closed"); },
            [this] { seen.push_back("failed"); });
    }
    static std::vector<std::string> Attribution() {
        std::vector<std::string> out;
        for (const auto& e : engine::AnalyticsRecorder::Events())
            if (e.service == "attribution") out.push_back(e.name);
        return out;
    }
    std::vector<std::string> seen;
};

using Seen = std::vector<std::string>;

// Watched to its end, closed early, and failed offline: what each handler, overlay and report does.
TEST_F(AdvertPopupTest, ARewardedRequestAnswersItsCallerOnceAndTakesItsOverlaysAway) {
    Start();
    struct Case {
        const char* name;
        Result result;  // NeverDisplays: the device is offline
        Seen seen;
        // Grows with how far the request gets: refused offline it still adds 1, opened but closed
        // early 2, watched to the end 3.
        int watched;  // the five-second offer pushed back
        bool opened;
        bool noInternet;
    };
    const Case cases[] = {
        {"watched", Result::Watch, {"complete", "watched event", "closed"}, 3, true, false},
        {"closed early", Result::CloseEarly, {"closed"}, 2, true, false},
        {"offline", Result::NeverDisplays, {"failed"}, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        engine::AnalyticsRecorder::Clear();
        // NeverDisplays just marks the offline row: no SDK outcome is scripted for it,
        // reachability alone makes it fail.
        if (c.result == Result::NeverDisplays)
            engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        else
            ScriptRewarded(c.result);
        const int watched = FiveSecondSectionManager::adsWatched();
        Request();
        // No frame has run yet, so both overlays must come up within Show itself, offline too.
        EXPECT_TRUE(popup()->isDisplayed());
        EXPECT_TRUE(popup()->loadingShown());
        bool shield = false;
        // Four seconds of frames. The popup object is inactive again by the end, so its activity
        // is sampled after each frame and latched.
        for (int i = 0; i < 60 * 4; ++i) {
            Frames(1);
            shield = shield || popup()->gameObject()->activeSelf();
        }
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(FiveSecondSectionManager::adsWatched() - watched, c.watched);
        EXPECT_EQ(shield, c.opened) << "the popup covers the screen while the advert is on it";
        EXPECT_EQ(Attribution(), c.opened ? Seen({"ad_displayed", "ad_displayed_rewarded"}) : Seen());
        EXPECT_FALSE(popup()->isDisplayed());
        EXPECT_FALSE(popup()->loadingShown());
        EXPECT_FALSE(popup()->gameObject()->activeSelf());
        EXPECT_EQ(popup()->noInternetShown(), c.noInternet);
        // The no-internet notice outlives the request, unlike the loading overlay, so it has to be
        // taken down separately.
        popup()->HideNoInternetPopup();
        engine::Reachability::Reset();
        Frames(60);  // the next advert loads
    }
}

TEST_F(AdvertPopupTest, BeforeAdvertsHaveStartedARequestFailsAtOnceWithNoOverlay) {
    Start(false);
    Request();
    EXPECT_EQ(seen, Seen{"failed"});
    EXPECT_FALSE(popup()->loadingShown());
    EXPECT_FALSE(popup()->isDisplayed());
    EXPECT_FALSE(popup()->noInternetShown());
    Request(Type::interstitial);
    EXPECT_EQ(seen, Seen({"failed", "failed"}));
    EXPECT_FALSE(popup()->loadingShown());
}

// The service ignores a request while another advert is under way: refused before any overlay; and
// a request the service never answers (it went away) fails once its time runs out.
TEST_F(AdvertPopupTest, ARequestTheServiceWouldIgnoreOrNeverAnswerLeavesNoOverlayBehind) {
    Start();
    // Going straight to the controller keeps the service busy without a request from the popup.
    AdController::Instance()->ShowRewarded("Other", {}, {}, {}, {});
    Request();
    EXPECT_EQ(seen, Seen{"failed"});
    EXPECT_FALSE(popup()->loadingShown());
    EXPECT_FALSE(popup()->isDisplayed());
    Frames(60 * 8);  // the other advert plays out

    seen.clear();
    engine::SimulatedAdvertSdk::ShowOutcome slow;
    // Three seconds to display keep the request unanswered when Clear runs ten frames in.
    slow.displayDelay = 3;
    Sdk::Instance().QueueShow(Sdk::Kind::Rewarded, slow);
    Request();
    Frames(10);
    AdController::Instance()->Clear();  // its answers go with it
    // With T for REQUEST_TIMEOUT, this stops 60T - 50 frames after the request, still waiting; the
    // next 90 bring it to 60T + 40, past the deadline.
    Frames(static_cast<int>(60 * (AdvertPopup::REQUEST_TIMEOUT - 1)));
    EXPECT_TRUE(popup()->loadingShown());
    EXPECT_TRUE(seen.empty());
    Frames(90);
    EXPECT_EQ(seen, Seen{"failed"});
    EXPECT_FALSE(popup()->loadingShown());
    EXPECT_FALSE(popup()->isDisplayed());
}

TEST_F(AdvertPopupTest, AnInterstitialShownAndDismissedCompletesThenClosesAndLeavesTheOfferAlone) {
    Start();
    const int watched = FiveSecondSectionManager::adsWatched();
    engine::AnalyticsRecorder::Clear();
    Request(Type::interstitial);
    EXPECT_TRUE(popup()->loadingShown());
    Frames(60 * 8);
    // The fixture listens for videoAdWatchedEvent here too, so the exact list also shows that an
    // interstitial doesn't raise it.
    EXPECT_EQ(seen, Seen({"complete", "closed"}));
    EXPECT_EQ(FiveSecondSectionManager::adsWatched(), watched);
    EXPECT_EQ(Attribution(), Seen({"ad_displayed", "ad_displayed_interstitial"}));
    EXPECT_FALSE(popup()->loadingShown());
    EXPECT_FALSE(popup()->isDisplayed());
}

}  // namespace
