/*
 * Follows a rewarded request from the call to its last callback: refused, waiting for a load,
 * showing, and closing. A table pairs names with member functions; the names are the test
 * parameters, and the one parameterised test looks its row up and runs it on a fresh fixture. Rows
 * compare three flags, the SDK's call counts and the caller's callbacks around an event. The tests
 * after the table deal with scaled time, late reports of an abandoned advert, overlapping requests
 * and omitted callbacks.
 */
#include "engine/core/Time.h"
#include "tests/services/adverts/AdvertsTestSupport.h"

namespace adverts_test {
namespace {

// The rewarded request's states (D shown or asked, L loading, W the player waits), one row each:
// how the row's state is reached, its event, and what follows.
class RewardedStateTable : public AdvertsTest, public testing::WithParamInterface<const char*> {
  public:
    using Row = void (RewardedStateTable::*)();
    // Static because the names are needed when the tests are registered, before a fixture exists.
    static const std::vector<std::pair<const char*, Row>>& Rows();

  protected:
    // Offline with nothing ready, the request is refused with code 100 and no load is asked for.
    // The request made once online again shows that the refusal left no flag set that would block
    // it.
    void IdleOffline() {
        IdleWithoutAdvert();
        const int loads = Loads();
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        ShowRewarded();
        EXPECT_EQ(Seen(), "");  // never within the call
        Frames(1);
        EXPECT_EQ(Seen(), "failed");
        EXPECT_EQ(Flags(), "---");
        EXPECT_EQ(Loads(), loads);
        EXPECT_EQ(failures_.back(), "Rewarded failed to load, error: 100");
        engine::Reachability::Reset();
        seen.clear();
        sdk().QueueLoad(Kind::Rewarded, Never());
        ShowRewarded();  // a new request is taken
        EXPECT_EQ(Flags(), "DLW");
    }
    void IdleReady() {
        ReadyAdvert();
        ShowRewarded();
        EXPECT_EQ(Shows(), 1);  // asked within the call
        // An advert was ready, so neither L nor W is set, and the SDK has been asked before
        // `loaded` reaches the caller a frame later.
        EXPECT_EQ(Flags(), "D--");
        EXPECT_TRUE(engine::AudioListener::pause());
        Frames(1);
        EXPECT_EQ(Seen(), "loaded");
        Seconds(0.5);
        EXPECT_EQ(Seen(), "loaded opened");
    }
    void IdleNotReady() {
        IdleWithoutAdvert();
        const int loads = Loads();
        sdk().QueueLoad(Kind::Rewarded, Never());
        ShowRewarded();
        EXPECT_EQ(Flags(), "DLW");
        EXPECT_EQ(Loads(), loads + 1);
        // The wait for a load has a limit of 60 s: silent at 59.5, failed with code 101 at 60.5.
        Seconds(59.5);
        EXPECT_EQ(Seen(), "");
        Seconds(1);
        EXPECT_EQ(Seen(), "failed");
        EXPECT_EQ(failures_.back(), "Rewarded failed to load, error: 101");
        EXPECT_EQ(Flags(), "---");
        EXPECT_EQ(Loads(), loads + 1);  // a failure the player waited for is not retried
    }
    void PreloadingShowOnline() {
        sdk().QueueLoad(Kind::Rewarded, Fills(5));
        ads_->InitializeRewarded(kUnit);
        Frames(1);
        EXPECT_EQ(Flags(), "-L-");
        ShowRewarded();
        EXPECT_EQ(Flags(), "DLW");
        EXPECT_EQ(Loads(), 1);  // joins the load under way
        Seconds(5);
        EXPECT_EQ(Shows(), 1);  // shown as soon as it loads
        EXPECT_EQ(Seen(), "loaded");
    }
    void PreloadingShowOffline() {
        sdk().QueueLoad(Kind::Rewarded, Fills(5));
        ads_->InitializeRewarded(kUnit);
        Frames(1);
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        ShowRewarded();
        // L goes too, though the SDK's load is still under way: an offline refusal clears the
        // flags at once and leaves just the callback for the next frame.
        EXPECT_EQ(Flags(), "---");
        Frames(1);
        EXPECT_EQ(Seen(), "failed");
        EXPECT_EQ(failures_.back(), "Rewarded failed to load, error: 100");
    }
    void PreloadingLoaded() {
        sdk().QueueLoad(Kind::Rewarded, Fails());
        ads_->InitializeRewarded(kUnit);
        // The failure comes at 0.5 s and the reload starts from it; that one fills half a second
        // later, before the 1.2 s check, and clears the count.
        Seconds(0.6);
        EXPECT_EQ(ads_->numRewardedLoadsOnFail(), 1);
        EXPECT_EQ(Flags(), "-L-");  // reloading by itself
        Seconds(0.6);
        EXPECT_EQ(Flags(), "---");
        EXPECT_TRUE(ads_->IsRewardedAvailable(kUnit));
        EXPECT_EQ(ads_->numRewardedLoadsOnFail(), 0);
    }
    void PreloadingFailed() {
        // One more failure than should be used: a fourth automatic reload would take the fifth and
        // show up in Loads.
        for (int i = 0; i < 5; ++i) sdk().QueueLoad(Kind::Rewarded, Fails());
        ads_->InitializeRewarded(kUnit);
        Seconds(5);
        EXPECT_EQ(Loads(), 4);  // the first and three automatic reloads
        EXPECT_EQ(Flags(), "---");
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        const int before = ads_->numRewardedLoadsOnFail();
        ads_->OnRewardedFailedToLoad(kUnit, engine::AdvertSdk::kNetworkError);
        EXPECT_EQ(ads_->numRewardedLoadsOnFail(), before);  // offline: not counted, not retried
        EXPECT_EQ(Loads(), 4);
    }
    void PreloadingEmergencyUnlock() {
        sdk().QueueLoad(Kind::Rewarded, Never());
        ads_->InitializeRewarded(kUnit);
        // With no player waiting the limit is 90 s rather than 60, and running out of it frees L
        // so that a later load can start.
        Seconds(89.5);
        EXPECT_EQ(Flags(), "-L-");
        Seconds(1);
        EXPECT_EQ(Flags(), "---");
        EXPECT_TRUE(
            LogHas("There were no loaded event - unlocking possibility of loading rewarded ads in emergency "
                   "mode. No preloading now"));
    }
    void WaitingLoaded() {
        IdleWithoutAdvert();
        sdk().QueueLoad(Kind::Rewarded, Fills(2));
        ShowRewarded();
        Seconds(2.1);
        EXPECT_EQ(Shows(), 1);
        // Loaded at 2 s and passed to the SDK at once: L is cleared, while W is still set at this
        // point, before the advert is on screen.
        EXPECT_EQ(Flags(), "D-W");
        EXPECT_EQ(Seen(), "loaded");
    }
    void WaitingFailed() {
        IdleWithoutAdvert();
        sdk().QueueLoad(Kind::Rewarded, Fails(engine::AdvertSdk::kNoFill, 1));
        ShowRewarded();
        // Read after the request, so it includes the request's own load; staying equal means no
        // automatic reload followed.
        const int loads = Loads();
        Seconds(1.1);
        EXPECT_EQ(Seen(), "failed");
        EXPECT_EQ(Flags(), "---");
        EXPECT_EQ(Loads(), loads);
        EXPECT_FALSE(engine::AudioListener::pause());
    }
    void WaitingStopped() {
        IdleWithoutAdvert();
        sdk().QueueLoad(Kind::Rewarded, Never());
        ShowRewarded();
        ads_->StopRewardedLoading(kUnit);
        Frames(1);
        EXPECT_EQ(Seen(), "failed");
        EXPECT_EQ(failures_.back(), "Rewarded failed to load, error: 102");
        EXPECT_EQ(Flags(), "---");
        Seconds(61);  // the load timeout was stopped with the request
        EXPECT_EQ(Seen(), "failed");
        ads_->StopRewardedLoading(kUnit);  // nobody waits: nothing
        Frames(1);
        EXPECT_EQ(Seen(), "failed");
    }
    void ShowingDisplayed() {
        ReadyAdvert();
        sdk().QueueShow(Kind::Rewarded, {Show::Result::Watch, 0.2, 10});
        ShowRewarded();
        Seconds(5);  // past the display timeout: it was stopped by the displayed report
        EXPECT_EQ(Seen(), "loaded opened");
        EXPECT_EQ(Flags(), "D--");
    }
    void ShowingReward() {
        ReadyAdvert();
        ShowRewarded();
        // Falls between the reward and the close: `complete` is delivered while the advert still
        // holds D, and `closed` comes later.
        Seconds(2.25);
        EXPECT_EQ(Seen(), "loaded opened complete");
        EXPECT_TRUE(ads_->rewardGranted());
        EXPECT_EQ(Flags(), "D--");
    }
    void ShowingFailedToDisplay() {
        ReadyAdvert();
        // A failure to display counts in the player's favour: the reward is granted and the
        // callbacks match a watched advert's.
        sdk().QueueShow(Kind::Rewarded, {Show::Result::FailToDisplay, 0.5});
        ShowRewarded();
        Seconds(0.8);
        EXPECT_EQ(Seen(), "loaded opened complete closed:true");
        EXPECT_FALSE(engine::AudioListener::pause());
        EXPECT_EQ(Flags(), "-L-");  // the next one is asked for
    }
    void ShowingNeverDisplayed() {
        ReadyAdvert();
        sdk().QueueShow(Kind::Rewarded, {Show::Result::NeverDisplays});
        ShowRewarded();
        // Silence from the SDK ends the same way at 4 s. Code 103 goes to the log, not to the
        // failure event, so failures_ stays empty.
        Seconds(3.9);
        EXPECT_EQ(Seen(), "loaded");
        Seconds(0.3);
        EXPECT_EQ(Seen(), "loaded opened complete closed:true");
        EXPECT_EQ(failures_, std::vector<std::string>{});
        EXPECT_TRUE(LogHas("Rewarded ad failed to display - granting the reward to the user. Error: 103"));
    }
    void ShowingHiddenThenClosing() {
        ReadyAdvert();
        bool closedEvent = false;
        Adverts::OnRewardedClosedEvent().Add({{}, "row"}, [&](bool) { closedEvent = true; });
        sdk().QueueShow(Kind::Rewarded, {Show::Result::CloseEarly, 0.2, 2});
        ShowRewarded();
        const int loads = Loads();
        // Steps frame by frame to stop right on the closed event, one frame before the caller's
        // callback; a fixed wait would miss the state in between. The 200 frames bound the loop if
        // the event never comes.
        for (int i = 0; i < 200 && !closedEvent; ++i) Frames(1);
        ASSERT_TRUE(closedEvent);
        // Closing: sound back, capping clock restarted, the next advert asked for.
        EXPECT_EQ(Flags(), "DL-");
        EXPECT_FALSE(engine::AudioListener::pause());
        EXPECT_TRUE(LogHas(" ----- ResetInterstitialCappingTime() -----"));
        EXPECT_EQ(Loads(), loads + 1);
        EXPECT_EQ(Seen(), "loaded opened");
        // D stays set for this last frame, until the caller's callback is delivered.
        Frames(1);
        EXPECT_EQ(Seen(), "loaded opened closed:false");  // closed before the reward
        EXPECT_EQ(Flags(), "-L-");                        // preloading
    }
};

// A row method runs only if it is listed here, and its name must be unique, being both lookup key
// and test suffix.
const std::vector<std::pair<const char*, RewardedStateTable::Row>>& RewardedStateTable::Rows() {
    // Built on the first call, so it is ready when registration asks for it, whatever the order of
    // static initialisation.
    static const std::vector<std::pair<const char*, Row>> rows = {
        {"IdleShowOffline", &RewardedStateTable::IdleOffline},
        {"IdleShowWithAdvertReady", &RewardedStateTable::IdleReady},
        {"IdleShowWithNoAdvertReady", &RewardedStateTable::IdleNotReady},
        {"PreloadingShowOnline", &RewardedStateTable::PreloadingShowOnline},
        {"PreloadingShowOffline", &RewardedStateTable::PreloadingShowOffline},
        {"PreloadingLoaded", &RewardedStateTable::PreloadingLoaded},
        {"PreloadingLoadFailed", &RewardedStateTable::PreloadingFailed},
        {"PreloadingEmergencyUnlock", &RewardedStateTable::PreloadingEmergencyUnlock},
        {"WaitingLoaded", &RewardedStateTable::WaitingLoaded},
        {"WaitingLoadFailed", &RewardedStateTable::WaitingFailed},
        {"WaitingStopped", &RewardedStateTable::WaitingStopped},
        {"ShowingDisplayed", &RewardedStateTable::ShowingDisplayed},
        {"ShowingRewardReceived", &RewardedStateTable::ShowingReward},
        {"ShowingFailedToDisplay", &RewardedStateTable::ShowingFailedToDisplay},
        {"ShowingNeverDisplayed", &RewardedStateTable::ShowingNeverDisplayed},
        {"ShowingHiddenThenClosing", &RewardedStateTable::ShowingHiddenThenClosing},
    };
    return rows;
}

TEST_P(RewardedStateTable, Row) {
    // Compared as text, since the parameter is a bare pointer. The first match runs on this
    // fixture and ends the test; a name without a row fails instead of passing empty.
    for (const auto& [name, row] : Rows())
        if (std::string(name) == GetParam()) return (this->*row)();
    FAIL() << "no row " << GetParam();
}

std::vector<const char*> RowNames() {
    std::vector<const char*> names;
    for (const auto& r : RewardedStateTable::Rows()) names.push_back(r.first);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Rewarded, RewardedStateTable, testing::ValuesIn(RowNames()),
                         [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

using RewardedFlow = AdvertsTest;

TEST_F(RewardedFlow, TimeoutsWaitRealSecondsWhenTheGameRunsFiveTimesFaster) {
    // The timeouts count unscaled time. At scale 5 the 3.9 s below are 19.5 s of game time, so a 4
    // s timeout on game time would have fired long before.
    engine::Time::set_timeScale(5);
    ReadyAdvert();
    sdk().QueueShow(Kind::Rewarded, {Show::Result::NeverDisplays});
    sdk().QueueLoad(Kind::Rewarded, Never());  // the reload after it
    ShowRewarded();
    Seconds(3.9);  // almost 20 seconds of game time
    EXPECT_EQ(Seen(), "loaded");
    Seconds(0.3);
    EXPECT_EQ(Seen(), "loaded opened complete closed:true");

    // The load the player waits for has its 60 real seconds too.
    seen.clear();
    Seconds(1);
    ShowRewarded();  // joins the reload, which never answers
    // The 60 s run from the request, not from the load it joins: that load is already about 1.2 s
    // old, so counting from its start would fail within these 59 s.
    Seconds(59);
    EXPECT_EQ(Seen(), "");
    Seconds(1.5);
    EXPECT_EQ(Seen(), "failed");
    // The scale is global, so it is put back for the tests that follow.
    engine::Time::set_timeScale(1);
}

TEST_F(RewardedFlow, ALateRewardOfATimedOutAdvertNeverCompletesTheNextRequest) {
    ReadyAdvert();
    // Displayed only after 6 s: the service gives up at 4 s and grants the reward itself.
    sdk().QueueShow(Kind::Rewarded, {Show::Result::Watch, 6, 2});
    // Started when the first advert is given up at 4 s, this load fills at about 14 s, so the
    // second request is still waiting when the first advert's reward arrives at about 8 s.
    sdk().QueueLoad(Kind::Rewarded, Fills(10));
    ShowRewarded("First");
    Seconds(4.2);
    EXPECT_EQ(Seen(), "loaded opened complete closed:true");
    seen.clear();
    std::vector<std::string> finished;
    // Added after the first request has ended, so `First` could get in here only through its late
    // reward.
    Adverts::OnRewardedFinishedEvent().Add({{}, "t"}, [&](std::string s) { finished.push_back(s); });

    ShowRewarded("Second");  // waits for the load under way
    EXPECT_EQ(Flags(), "DLW");
    Seconds(5);  // the first advert's late displayed, reward and close come in meanwhile
    EXPECT_EQ(Seen(), "");
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(Flags(), "DLW");
    // Ends about 17.2 s after the first request, past the load at 14 s and two seconds of
    // watching.
    Seconds(8);  // the second one loads, shows and is watched
    EXPECT_EQ(Seen(), "loaded opened complete closed:true");
    EXPECT_EQ(finished, std::vector<std::string>{"Second"});
}

TEST_F(RewardedFlow, ASecondRequestWhileOneWaitsForItsLoadSaysSoAndCallsNothing) {
    IdleWithoutAdvert();
    sdk().QueueLoad(Kind::Rewarded, Fills(1));
    ShowRewarded("First");
    // Both requests write the same words, so an answer to each would show as doubled entries.
    ShowRewarded("Second");
    EXPECT_TRUE(LogHas("Ads: Show rewarded ad already loading to be displayed"));
    Seconds(4);
    EXPECT_EQ(Seen(), "loaded opened complete closed:true");  // the first request's, once
}

TEST_F(RewardedFlow, ASecondRequestWhileOneShowsSaysSoAndCallsNothing) {
    ReadyAdvert();
    ShowRewarded("First");
    ShowRewarded("Second");
    // The message depends on the state: a request waiting for its load reports loading, one
    // already handed to the SDK reports displayed.
    EXPECT_TRUE(LogHas("Ads: Show rewarded ad already displayed"));
    Seconds(3);
    EXPECT_EQ(Seen(), "loaded opened complete closed:true");
}

TEST_F(RewardedFlow, WithoutOnOpenedTheRequestStillEndsAndTheEventsCarryThePlacement) {
    ReadyAdvert();
    std::vector<std::string> events;
    Adverts::OnRewardedOpenedEvent().Add({{}, "t"}, [&](std::string s) { events.push_back("opened " + s); });
    Adverts::OnRewardedFinishedEvent().Add({{}, "t"},
                                           [&](std::string s) { events.push_back("finished " + s); });
    Adverts::OnRewardedClosedEvent().Add({{}, "t"},
                                         [&](bool g) { events.push_back(g ? "closed 1" : "closed 0"); });
    // The two empty callbacks are the ones for loaded and opened; they are skipped, and the static
    // events still give the placement.
    ads_->ShowRewarded(
        kUnit, "BoostForAd", [this] { seen.push_back("complete"); },
        [this](bool g) { seen.push_back(g ? "closed:true" : "closed:false"); }, {}, {});
    Seconds(3);
    EXPECT_EQ(Seen(), "complete closed:true");
    EXPECT_EQ(events, (std::vector<std::string>{"opened BoostForAd", "finished BoostForAd", "closed 1"}));
}

}  // namespace
}  // namespace adverts_test
