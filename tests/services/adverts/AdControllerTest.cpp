/*
 * Runs the shipped café against a simulated advert SDK and checks the advert service from start-up
 * to showing adverts. StartCafe() stores consent or leaves it out, loads the café and lets a
 * second of frames pass; the service then starts the SDK or waits. Results are read from the
 * controller's answers, from the calls the SDK recorded and from the log. Settings read at
 * start-up must be stored before StartCafe().
 */
#include "cafe/GameProgress.h"
#include "engine/platform/AdvertSdk.h"
#include "foundation/AppBehaviourObserver.h"
#include "services/adverts/AdController.h"
#include "services/adverts/AdsBrewly.h"
#include "services/adverts/UserPreferences.h"
#include "tests/cafe/CafeFixture.h"

namespace {

using Sdk = engine::SimulatedAdvertSdk;
using R = Korvel::Ads::Adverts::InitResult;

// The shipped café with its advert start-up; consent is stored by the test where it wants adverts.
class AdControllerTest : public CafeTest {
  protected:
    // One shared instance, used by the service too, so its record of calls shows what the service
    // asked for.
    static Sdk& sdk() { return Sdk::Instance(); }
    static AdController* ads() { return AdController::Instance(); }
    // What the first-run panels store: consent, and the age answer adverts wait for as well.
    static void StoreConsent() {
        engine::PlayerPrefs::SetInt("GDPR_CONSENT_GIVEN", 1);
        engine::PlayerPrefs::SetInt("IsUserAgeVerified", 1);
    }
    // Without consent the first-run panels stay unanswered.
    void StartCafe(bool consent) {
        // Stored before the café loads, so the service finds both answers at its first look.
        if (consent) StoreConsent();
        LoadCafe();
        Settle(consent);
        Frames(60);
    }
};

TEST_F(AdControllerTest, BeforeConsentTheServiceWaitsAndEveryCallAnswersSafely) {
    StartCafe(false);
    ASSERT_NE(ads(), nullptr);
    // The service object exists from the start; only the SDK behind it is waiting. That is why the
    // calls below get an answer instead of meeting a null.
    EXPECT_TRUE(ads()->IsMediationAdvertsCreated());
    EXPECT_EQ(ads()->InitializationResult(), R::notInitialized);
    EXPECT_EQ(sdk().CountCalls("InitializeSdk"), 0);
    EXPECT_FALSE(ads()->IsRewardedLoaded());
    EXPECT_FALSE(ads()->IsInterstitialAvailable());
    EXPECT_FALSE(ads()->IsBannerHidden());
    std::vector<std::string> seen;
    ads()->ShowRewarded(
        "Test", [&] { seen.push_back("complete"); }, {}, [&] { seen.push_back("failed"); }, {});
    ads()->ShowInterstitial({}, [&] { seen.push_back("interstitial failed"); }, {});
    // No frames are stepped between the calls and this check, so both failure callbacks must run
    // before the calls return. A caller waiting for an outcome is not left hanging.
    EXPECT_EQ(seen, (std::vector<std::string>{"failed", "interstitial failed"}));  // within the calls
    EXPECT_TRUE(LogHas("Trying to display rewarded while adverts are not initialized"));
    ads()->KillRewardedLoading();

    // Consent and age stored later (the first-run agreements): the service starts on the next frame.
    StoreConsent();
    Frames(60);
    EXPECT_EQ(ads()->InitializationResult(), R::success);
    EXPECT_EQ(sdk().CountCalls("InitializeSdk"), 1);
}

TEST_F(AdControllerTest, WithConsentEveryKindStartsOnTheDesktopsUnitIdAndARewardedAdvertPlays) {
    StartCafe(true);
    ASSERT_EQ(ads()->InitializationResult(), R::success);
    const auto calls = sdk().calls();
    std::vector<std::string> units;
    // Keeps the calls that name an advert unit. The exact list then also proves the order and that
    // each kind was requested just once.
    for (const auto& c : calls)
        if (c.name == "LoadRewardedAd" || c.name == "LoadInterstitial" || c.name == "CreateBanner")
            units.push_back(c.name + " " + c.unit);
    EXPECT_EQ(units,
              (std::vector<std::string>{"LoadRewardedAd NOT SUPPORTED", "LoadInterstitial NOT SUPPORTED",
                                        "CreateBanner NOT SUPPORTED"}));
    EXPECT_TRUE(ads()->IsRewardedLoaded());
    EXPECT_TRUE(ads()->IsInterstitialAvailable());

    std::vector<std::string> seen;
    ads()->ShowRewarded(
        "TestRewarded", [&] { seen.push_back("complete"); },
        [&](bool g) { seen.push_back(g ? "closed:true" : "closed:false"); }, {}, {});
    // Seven seconds are enough for the simulated advert to play and close. Completion is reported
    // before the closing, and the closing callback receives true.
    Frames(60 * 7);
    EXPECT_EQ(seen, (std::vector<std::string>{"complete", "closed:true"}));
}

TEST_F(AdControllerTest, ASecondCafeLoadKeepsTheOneServiceAndStartsNothingAgain) {
    StartCafe(true);
    // Compared by address later: a second service with the same state would still fail the test.
    Korvel::Ads::MediationAdverts* first = ads()->adverts();
    // The sum covers the load events and the SDK's start event. If the second café load subscribed
    // again, each event would be handled twice, and this number would grow.
    const size_t subscribers = sdk().OnRewardedLoaded.size() + sdk().OnInterstitialLoaded.size() +
                               sdk().OnBannerLoaded.size() + sdk().OnSdkInitialized.size();
    LoadCafe();  // a town switch loads the café scene again
    Settle(true);
    Frames(120);
    EXPECT_EQ(ads()->adverts(), first);
    EXPECT_EQ(sdk().CountCalls("InitializeSdk"), 1);
    EXPECT_EQ(sdk().CountCalls("CreateBanner"), 1);
    EXPECT_EQ(sdk().OnRewardedLoaded.size() + sdk().OnInterstitialLoaded.size() +
                  sdk().OnBannerLoaded.size() + sdk().OnSdkInitialized.size(),
              subscribers);
    EXPECT_EQ(ads()->InitializationResult(), R::success);
    EXPECT_TRUE(ads()->IsRewardedLoaded());
}

TEST_F(AdControllerTest, InterstitialsSwitchedOffAtStartAreNeverLoadedAndFailAtOnce) {
    // Has to be stored before the start, because the choice is read once and kept for the run.
    engine::PlayerPrefs::SetInt(UserPreferences::SHOW_INTERSTITIALS_KEY, 0);
    StartCafe(true);
    EXPECT_EQ(sdk().CountCalls("LoadInterstitial"), 0);
    EXPECT_TRUE(ads()->InterstitialDisabled());
    EXPECT_FALSE(ads()->IsInterstitialAvailable());
    bool failed = false;
    ads()->ShowInterstitial({}, [&] { failed = true; }, {});
    // Checked without stepping a frame, so the failure arrives within the call.
    EXPECT_TRUE(failed);

    // Switched back on during the run: stored, but the answers stay until the next run.
    ads()->InterstitialDisabled(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UserPreferences::SHOW_INTERSTITIALS_KEY), 1);
    // The saved value and the answer now differ on purpose: no interstitial was loaded in this
    // run, so the service goes on reporting them as disabled.
    EXPECT_TRUE(ads()->InterstitialDisabled());
}

TEST_F(AdControllerTest, TheBannerStaysHiddenUnlessSwitchedOnThenComesFiveSecondsAfterTheOnboarding) {
    Hollowbean::GameProgress::SetTutorialFinished(true);
    StartCafe(true);
    // Six seconds are longer than the banner's delay of five, so a missing banner is not merely
    // late.
    Frames(60 * 6);
    EXPECT_FALSE(sdk().bannerVisible());  // "BannerDisabled" is true unless stored otherwise
    EXPECT_TRUE(ads()->IsBannerHidden());

    engine::PlayerPrefs::SetInt(UserPreferences::BannerDisabledKey(), 0);
    // The delay counts from this call: nothing after four seconds, visible after six. Hiding has
    // no delay and shows at once, without a frame in between.
    ads()->ShowBanner();
    Frames(60 * 4);
    EXPECT_FALSE(sdk().bannerVisible());
    Frames(60 * 2);
    EXPECT_TRUE(sdk().bannerVisible());
    EXPECT_FALSE(ads()->IsBannerHidden());
    ads()->HideBanner();
    EXPECT_FALSE(sdk().bannerVisible());
    EXPECT_TRUE(ads()->IsBannerHidden());
}

TEST_F(AdControllerTest, AResumeReportRestartsTheInterstitialCappingClockAndAPauseDoesNot) {
    StartCafe(true);
    // Counts the log lines that name the reset, which is how the test sees it happen. Each
    // matching line adds one.
    auto count = [this] {
        int n = 0;
        for (auto& l : log_) n += l.find("ResetInterstitialCappingTime()") != std::string::npos;
        return n;
    };
    // Start-up may have logged resets already, so later counts are compared with this one.
    const int before = count();
    // The event is raised directly: true reports a pause, false a resume.
    Korvel::Helpers::AppBehaviourObserver::EventApplicationPause().Invoke(true);
    EXPECT_EQ(count(), before);
    Korvel::Helpers::AppBehaviourObserver::EventApplicationPause().Invoke(false);
    EXPECT_EQ(count(), before + 1);
    // Subscribed once, also after a second café load.
    LoadCafe();
    Settle(true);
    Korvel::Helpers::AppBehaviourObserver::EventApplicationPause().Invoke(false);
    // One more than before the second load. A second subscription would have added two for a
    // single resume.
    EXPECT_EQ(count(), before + 2);
}

TEST_F(AdControllerTest, TheSdkKeyAndUnitIdsNeverReachTheLog) {
    // Started without consent so that the SDK is still waiting and the key can be replaced before
    // it is used.
    StartCafe(false);
    ASSERT_NE(ads()->adIds_.get(), nullptr);
    ads()->adIds_->mediationSdkKey = "secret-key";
    StoreConsent();
    Frames(120);
    // Makes sure the start really took place with the marked key; otherwise the log would lack it
    // for the wrong reason.
    ASSERT_EQ(ads()->InitializationResult(), R::success);
    for (const auto& l : log_) {
        EXPECT_EQ(l.find("secret-key"), std::string::npos) << l;
        // This is the unit id the desktop uses, so it did pass through the load calls of this run
        // and still must not be logged.
        EXPECT_EQ(l.find("NOT SUPPORTED"), std::string::npos) << l;
        EXPECT_EQ(l.find("rewarded-android"), std::string::npos) << l;
    }
}

}  // namespace
