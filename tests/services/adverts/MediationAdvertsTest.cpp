/*
 * Checks the advert service's start, consent, interstitials, capping, banner and teardown against
 * the simulated SDK. A test queues the SDK's next load or show outcomes, calls the service,
 * advances frames and then reads the caller's callbacks, the static events and the SDK's call
 * counts. Outcomes must be queued before the call that uses them; with none queued, a load fills
 * after half a second and an advert plays for two.
 */
#include "engine/storage/PlayerPrefs.h"
#include "tests/services/adverts/AdvertsTestSupport.h"

namespace adverts_test {
namespace {

using MediationAdvertsTest = AdvertsTest;
using Consent = engine::AdvertSdk::ConsentDialogState;
using R = Adverts::InitResult;

// One row of the start rule: what is known beforehand and the result it must give. `name` becomes
// the test's suffix, so it has to be unique and made of letters, digits or underscores.
struct StartCase {
    const char* name;
    bool consentStored;
    Consent dialog;
    R result;
};

class SdkStart : public AdvertsTest, public testing::WithParamInterface<StartCase> {};

TEST_P(SdkStart, TheConsentRuleGivesTheResult) {
    const StartCase& c = GetParam();
    if (c.consentStored) engine::PlayerPrefs::SetInt("GDPR_CONSENT_GIVEN", 1);
    // Copied from the current settings so that the fixture's load and watch times stay as they
    // are.
    Sdk::Settings s = sdk().settings();
    s.consentDialogState = c.dialog;
    sdk().Configure(s);
    std::vector<R> reported;
    ads_->Initialize("key", [&](R r) { reported.push_back(r); });
    EXPECT_EQ(ads_->InitializationResult(), R::notInitialized);
    Seconds(0.5);
    EXPECT_EQ(reported, std::vector<R>{c.result});
    EXPECT_EQ(ads_->InitializationResult(), c.result);
    EXPECT_TRUE(LogHas("Initializing mediation adverts sdk"));
    EXPECT_EQ(sdk().OnSdkInitialized.size(), 0u);  // unsubscribed once answered
}

// Stored consent is looked at first, so the first row succeeds although a dialog applies. Without
// it the dialog state decides: Applies needs consent, DoesNotApply succeeds, Unknown fails.
INSTANTIATE_TEST_SUITE_P(
    Adverts, SdkStart,
    testing::Values(StartCase{"StoredConsentWinsOverADialog", true, Consent::Applies, R::success},
                    StartCase{"ADialogThatAppliesAsksForConsent", false, Consent::Applies,
                              R::consentRequired},
                    StartCase{"NoDialogNeeded", false, Consent::DoesNotApply, R::success},
                    StartCase{"AnUnknownDialogStateFails", false, Consent::Unknown, R::failed}),
    [](const testing::TestParamInfo<StartCase>& i) { return std::string(i.param.name); });

TEST_F(MediationAdvertsTest, ConsentTrueSucceedsAtOnceAndFalseLeavesTheStoredValue) {
    ads_->Initialize("key", {});
    ads_->SetGDPRConsent(true);  // before the SDK start has answered
    EXPECT_EQ(ads_->InitializationResult(), R::success);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GDPR_CONSENT_GIVEN"), 1);
    EXPECT_TRUE(sdk().hasUserConsent());
    ads_->SetGDPRConsent(false);
    EXPECT_EQ(ads_->InitializationResult(), R::failed);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GDPR_CONSENT_GIVEN"), 1);
    EXPECT_FALSE(sdk().hasUserConsent());
}

TEST_F(MediationAdvertsTest, AnInterstitialIsShownThenClosedWithTheSoundPausedMeanwhile) {
    ads_->InitializeInterstitial(kUnit, 0);
    Seconds(1);
    ShowInterstitial();
    EXPECT_TRUE(ads_->adDisplayed());
    EXPECT_TRUE(engine::AudioListener::pause());
    Seconds(0.5);
    EXPECT_EQ(Seen(), "opened");
    // Past the two seconds of watching: the close restores the sound, frees the show flag and asks
    // for a second load, after the one from initialisation.
    Seconds(2);
    EXPECT_EQ(Seen(), "opened finished");
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_FALSE(ads_->adDisplayed());
    EXPECT_EQ(sdk().CountCalls("LoadInterstitial"), 2);  // the next one asked for
}

TEST_F(MediationAdvertsTest, AnInterstitialNotShownWithinFourSecondsFailsAndReloads) {
    ads_->InitializeInterstitial(kUnit, 0);
    Seconds(1);
    sdk().QueueShow(Kind::Interstitial, {Show::Result::NeverDisplays});
    ShowInterstitial();
    // The limit is 4 s: nothing has happened at 3.9, and at 4.2 the request has failed with code
    // 103, counted as one load failure.
    Seconds(3.9);
    EXPECT_EQ(Seen(), "");
    EXPECT_TRUE(engine::AudioListener::pause());
    Seconds(0.3);
    EXPECT_EQ(Seen(), "failed");
    EXPECT_EQ(failures_.back(), "103");
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(ads_->numInterstitialLoadsOnFail(), 1);
    EXPECT_EQ(sdk().CountCalls("LoadInterstitial"), 2);
}

// A reported display failure ends as `finished`, unlike a show that is never answered, which ends
// as `failed`. The five seconds also run past the display timeout, so they prove that it adds no
// second callback.
TEST_F(MediationAdvertsTest, AFailureToDisplayClosesTheInterstitialAsTheFinishedOne) {
    ads_->InitializeInterstitial(kUnit, 0);
    Seconds(1);
    sdk().QueueShow(Kind::Interstitial, {Show::Result::FailToDisplay, 0.2});
    ShowInterstitial();
    Seconds(5);
    EXPECT_EQ(Seen(), "finished");
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(MediationAdvertsTest, InterstitialLoadFailuresRetryThreeTimesOnlineAndNotOffline) {
    // Four of the five go to the first load and its three retries, which leaves the count at 4.
    // The fifth is kept for the explicit load below.
    for (int i = 0; i < 5; ++i) sdk().QueueLoad(Kind::Interstitial, Fails());
    ads_->InitializeInterstitial(kUnit, 0);
    Seconds(5);
    EXPECT_EQ(sdk().CountCalls("LoadInterstitial"), 4);
    EXPECT_EQ(ads_->numInterstitialLoadsOnFail(), 4);

    // A successful load resets the count.
    ads_->LoadInterstitial(kUnit);  // the fifth failure
    Seconds(1);
    ads_->LoadInterstitial(kUnit);  // fills
    Seconds(1);
    EXPECT_EQ(ads_->numInterstitialLoadsOnFail(), 0);

    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    const int loads = sdk().CountCalls("LoadInterstitial");
    // Calls the SDK handler by hand to report a failure while offline: it is neither counted nor
    // retried.
    ads_->OnInterstitialFailedToLoad(kUnit, engine::AdvertSdk::kNetworkError);
    EXPECT_EQ(ads_->numInterstitialLoadsOnFail(), 0);
    EXPECT_EQ(sdk().CountCalls("LoadInterstitial"), loads);
}

TEST_F(MediationAdvertsTest, AvailabilityAsksForOneLoadAndCappingHoldsForItsRealSeconds) {
    ads_->InitializeInterstitial(kUnit, 0);
    EXPECT_FALSE(ads_->IsInterstitialAvailable(kUnit));  // loading: no second load
    EXPECT_FALSE(ads_->IsInterstitialAvailable(kUnit));
    EXPECT_EQ(sdk().CountCalls("LoadInterstitial"), 1);
    Seconds(1);
    EXPECT_TRUE(ads_->IsInterstitialAvailable(kUnit));  // capping 0 never caps
    EXPECT_FALSE(ads_->IsInterstitialsCapped());
}

TEST_F(MediationAdvertsTest, ACappingOfTenSecondsStartsAtInitialisationAndAtEachDismissal) {
    sdk().QueueLoad(Kind::Interstitial, Never());  // nothing ready, so a capped check would load
    ads_->InitializeInterstitial(kUnit, 10);
    EXPECT_TRUE(ads_->IsInterstitialsCapped());
    EXPECT_FALSE(ads_->IsInterstitialAvailable(kUnit));
    EXPECT_EQ(sdk().CountCalls("LoadInterstitial"), 1);  // capped: no load asked
    EXPECT_TRUE(
        LogHas("----- interstitial capping config, 0 secs from last capping reset, 10 secs capping set"));
    Seconds(10.1);
    EXPECT_FALSE(ads_->IsInterstitialsCapped());

    // A rewarded advert's dismissal restarts the clock too.
    ads_->InitializeRewarded(kUnit);
    Seconds(1);
    ShowRewarded();
    // The advert closes within these three seconds, so the cap is on at their end and must be over
    // ten seconds later.
    Seconds(3);
    EXPECT_EQ(Seen(), "loaded opened complete closed:true");
    EXPECT_TRUE(ads_->IsInterstitialsCapped());
    Seconds(10);
    EXPECT_FALSE(ads_->IsInterstitialsCapped());
}

TEST_F(MediationAdvertsTest, AShowWhileAnAdvertIsOnScreenOnlyReplacesTheCallbacks) {
    ads_->InitializeInterstitial(kUnit, 0);
    Seconds(1);
    ShowInterstitial();
    // The second call leaves the SDK alone but its callbacks take over, the empty ones too: the
    // first caller's `opened` is not heard either.
    ads_->ShowInterstitial(kUnit, [this] { seen.push_back("second finished"); }, {}, {});
    EXPECT_EQ(sdk().CountCalls("ShowInterstitial"), 1);
    Seconds(3);
    EXPECT_EQ(Seen(), "second finished");
}

TEST_F(MediationAdvertsTest, AnInterstitialNotReadyFailsOnTheNextPassAndLoads) {
    sdk().QueueLoad(Kind::Interstitial, Never());
    ads_->InitializeInterstitial(kUnit, 0);
    ShowInterstitial();
    // Nothing is ready, yet the failure waits for the next frame, so the caller isn't called back
    // from inside its own request.
    EXPECT_EQ(Seen(), "");
    Frames(1);
    EXPECT_EQ(Seen(), "failed");
    EXPECT_FALSE(ads_->adDisplayed());
}

TEST_F(MediationAdvertsTest, TheBannerIsCreatedHiddenShownForGoodAndHidden) {
    std::vector<std::string> events;
    Adverts::OnBannerLoadedEvent().Add({{}, "t"}, [&] { events.push_back("loaded"); });
    Adverts::OnBannerShowedEvent().Add({{}, "t"}, [&] { events.push_back("shown"); });
    Adverts::OnBannerHideEvent().Add({{}, "t"}, [&] { events.push_back("hidden"); });
    ads_->InitializeBanner(kUnit);
    // Creating the banner starts its load but leaves it hidden; showing it takes a separate call.
    EXPECT_TRUE(ads_->IsBannerHidden(kUnit));
    EXPECT_TRUE(ads_->bannerLoading());
    Seconds(1);
    EXPECT_TRUE(ads_->IsBannerAvailable(kUnit));
    EXPECT_FALSE(sdk().bannerVisible());  // no bootstrap to run the banner rules here
    ads_->ShowBannerDefinitely(kUnit);
    EXPECT_TRUE(sdk().bannerVisible());
    EXPECT_FALSE(ads_->IsBannerHidden(kUnit));
    ads_->HideBanner(kUnit);
    EXPECT_FALSE(sdk().bannerVisible());
    EXPECT_TRUE(ads_->IsBannerHidden(kUnit));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "shown", "hidden"}));
}

TEST_F(MediationAdvertsTest, ABannerThatFailsToLoadWarnsWithItsCode) {
    std::vector<std::string> failed;
    Adverts::OnBannerFailedToLoadEvent().Add({{}, "t"}, [&](std::string m) { failed.push_back(m); });
    sdk().QueueLoad(Kind::Banner, Fails(engine::AdvertSdk::kNoFill));
    ads_->InitializeBanner(kUnit);
    Seconds(1);
    // Event and log carry the same text, with the code on its own line; the log adds `Ads: `. The
    // loading flag must clear on failure too.
    EXPECT_EQ(failed, std::vector<std::string>{"Banner failed with code:\n204"});
    EXPECT_TRUE(LogHas("Ads: Banner failed with code:\n204"));
    EXPECT_FALSE(ads_->IsBannerAvailable(kUnit));
    EXPECT_FALSE(ads_->bannerLoading());
}

TEST_F(MediationAdvertsTest, ResetStopsTheTimeoutsClearsTheEventsAndFreesTheShowFlag) {
    ads_->InitializeInterstitial(kUnit, 0);
    Seconds(1);
    sdk().QueueShow(Kind::Interstitial, {Show::Result::NeverDisplays});
    ShowInterstitial();
    failures_.clear();
    ads_->ResetSelf();
    EXPECT_FALSE(ads_->adDisplayed());
    // Runs past the 4 s timeout. An empty failures_ could come from the dropped listener alone, so
    // the empty Seen shows that the request's own callback stays silent as well.
    Seconds(5);
    EXPECT_TRUE(failures_.empty());  // no display timeout, and no listener left
    EXPECT_EQ(Seen(), "");
}

// Works without the fixture and raises the events directly. They are static, so a listener stays
// until ClearEvents drops it; the count of 1 then holds through three more raises.
TEST(AdvertsEvents, ARaiserWithoutListenersDoesNothingAndClearingDropsEveryListener) {
    auto ads = MediationAdverts::Create();
    ads->RewardedClosed(true);  // no listener: nothing
    int heard = 0;
    Adverts::OnRewardedClosedEvent().Add({{}, "a"}, [&](bool) { ++heard; });
    Adverts::OnBannerHideEvent().Add({{}, "a"}, [&] { ++heard; });
    Adverts::OnInterstitialFailedEvent().Add({{}, "a"}, [&](std::string) { ++heard; });
    ads->RewardedClosed(false);
    EXPECT_EQ(heard, 1);
    Adverts::ClearEvents();
    ads->RewardedClosed(false);
    ads->BannerHide();
    ads->IntertstitialFailed("1");
    EXPECT_EQ(heard, 1);
}

TEST_F(MediationAdvertsTest, AServiceThatGoesLeavesNoSubscriptionWithTheSdk) {
    // The fixture's own service goes first, so the counts below come from the scoped one alone.
    ads_.reset();
    auto& sdk = Sdk::Instance();
    {
        auto ads = MediationAdverts::Create();
        ads->InitializeRewarded(kUnit);
        ads->InitializeInterstitial(kUnit, 0);
        ads->InitializeBanner(kUnit);
        ads->Initialize("key", {});
        EXPECT_EQ(sdk.OnRewardedLoaded.size(), 1u);
        // No frame has run, so the SDK hasn't answered and its start subscription is still held
        // when the block ends; destroying the service has to drop it.
        EXPECT_EQ(sdk.OnSdkInitialized.size(), 1u);
    }
    EXPECT_EQ(sdk.OnRewardedLoaded.size() + sdk.OnInterstitialLoaded.size() + sdk.OnBannerLoaded.size() +
                  sdk.OnSdkInitialized.size(),
              0u);
}

}  // namespace
}  // namespace adverts_test
