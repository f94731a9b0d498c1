/*
 * Drives a simulated advert SDK frame by frame and compares the callbacks it delivers, in order,
 * with the expected text. A load is answered after a delay, by a scripted outcome if one is queued
 * and otherwise by the configured mode; the answer passes through a worker and then the main
 * thread's dispatcher. A filled load makes an advert ready, and showing it uses it up. Shows run
 * to their end by themselves when headless, or wait for taps when interactive. Settings read from
 * JSON are tested apart, without an engine.
 */
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/platform/AdvertSdk.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Executor.h"
#include "engine/platform/Reachability.h"
#include "tests/support/Harness.h"

namespace {

using Sdk = engine::SimulatedAdvertSdk;
using Kind = Sdk::Kind;
using Mode = Sdk::Mode;

// The simulated SDK in a bare engine, every callback it delivers written to `heard`.
class AdvertSdkTest : public testing_support::EngineTest {
  protected:
    AdvertSdkTest() {
        WriteContent("scenes/build.json", R"({"scenes": ["A"]})");
        WriteContent("scenes/A.json", R"({"objects": [{"name": "a"}]})");
        MakeEngine();
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("A"));
        // One owner number covers the subscriptions below. They write short words to one list, so
        // the order between different kinds of callback can be compared too.
        const uint64_t me = engine::AdvertSdk::NewOwner();
        sdk().OnRewardedLoaded.Add(me, [this](std::string u) { heard.push_back("loaded " + u); });
        sdk().OnRewardedLoadFailed.Add(
            me, [this](std::string, int c) { heard.push_back("failed " + std::to_string(c)); });
        sdk().OnRewardedDisplayed.Add(me, [this](std::string) { heard.push_back("displayed"); });
        sdk().OnRewardedReceivedReward.Add(
            me, [this](std::string, engine::AdvertSdk::Reward) { heard.push_back("reward"); });
        sdk().OnRewardedHidden.Add(me, [this](std::string) { heard.push_back("hidden"); });
        sdk().OnRewardedClicked.Add(me, [this](std::string) { heard.push_back("clicked"); });
        sdk().OnInterstitialHidden.Add(me, [this](std::string) { heard.push_back("interstitial hidden"); });
    }
    static Sdk& sdk() { return Sdk::Instance(); }
    // Sixty frames count as a second. Adding a half before the cut rounds to the nearest frame, so
    // 0.4 s is 24 frames even if the product comes out a hair below.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // An empty result means that nothing was heard.
    std::string Heard() const {
        std::string out;
        for (auto& s : heard) out += (out.empty() ? "" : ", ") + s;
        return out;
    }
    void Configure(Mode mode) {
        // Starts from fresh settings, so whatever is not set here goes back to its default. An
        // advert of two seconds keeps the shows short.
        Sdk::Settings s;
        s.mode = mode;
        s.watchSeconds = 2;
        sdk().Configure(s);
    }
    std::vector<std::string> heard;
};

struct ModeCase {
    const char* name;
    Mode mode;
    // Seconds from the load to its answer.
    double answersAfter;
    const char* answer;
};

class AdvertSdkModes : public AdvertSdkTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(AdvertSdkModes, ATestersModeDecidesEveryUnscriptedLoad) {
    Configure(GetParam().mode);
    sdk().LoadRewardedAd("u");
    // The answer has to fall in a window of 0.2 s around its time: for Slow, silence at 9.9 s and
    // the answer by 10.1 s.
    Seconds(GetParam().answersAfter - 0.1);
    EXPECT_EQ(Heard(), "");
    Seconds(0.2);
    EXPECT_EQ(Heard(), GetParam().answer);
    // Only a filled load leaves an advert ready; the failures must not.
    EXPECT_EQ(sdk().IsRewardedAdReady("u"), std::string(GetParam().answer) == "loaded u");
}

INSTANTIATE_TEST_SUITE_P(Adverts, AdvertSdkModes,
                         testing::Values(ModeCase{"Fill", Mode::Fill, 0.5, "loaded u"},
                                         ModeCase{"NoFill", Mode::NoFill, 0.5, "failed 204"},
                                         ModeCase{"Fail", Mode::Fail, 0.5, "failed -1"},
                                         ModeCase{"Slow", Mode::Slow, 10, "loaded u"},
                                         ModeCase{"Offline", Mode::Offline, 0.5, "failed -1009"}),
                         [](const testing::TestParamInfo<ModeCase>& i) { return std::string(i.param.name); });

TEST_F(AdvertSdkTest, AnswersGoThroughTheWorkerAndTheDispatcherInTheOrderTheyFellDue) {
    auto manual = std::make_shared<engine::ManualExecutor>();
    engine::Executors::Set(manual);
    // The manual executor runs nothing until RunAll, so the SDK is told not to wait for its
    // worker.
    sdk().SetAwaitWorker(false);
    // An outcome holds the result, the error code and the delay in seconds. The rewarded load is
    // asked for first but falls due at 0.3 s, after the interstitial at 0.2 s, so the order of the
    // answers shows which rule is kept.
    sdk().QueueLoad(Kind::Rewarded, {Sdk::LoadOutcome::Result::Fail, 7, 0.3});
    sdk().QueueLoad(Kind::Interstitial, {Sdk::LoadOutcome::Result::Fill, 0, 0.2});
    sdk().OnInterstitialLoaded.Add(engine::AdvertSdk::NewOwner(),
                                   [this](std::string) { heard.push_back("i loaded"); });
    sdk().LoadRewardedAd("u");
    sdk().LoadInterstitial("i");
    Seconds(1);
    EXPECT_EQ(Heard(), "");  // nothing without the worker
    // Both answers have fallen due and wait as one task each.
    EXPECT_EQ(manual->Pending(), 2u);
    manual->RunAll();
    EXPECT_EQ(Heard(), "");  // nothing within the worker's run: the main thread's dispatcher delivers
    Frames(1);
    EXPECT_EQ(Heard(), "i loaded, failed 7");
    // Takes the manual executor out again, so that later work does not wait for a RunAll.
    engine::Executors::Reset();
}

TEST_F(AdvertSdkTest, ScriptedOutcomesComeInOrderAndALoadUnderWayIsAnsweredOnce) {
    Configure(Mode::Fill);
    // The script goes before the mode: this load fails after 1 s although the mode is Fill. The
    // outcome is used once, so the next load is filled by the mode.
    sdk().QueueLoad(Kind::Rewarded, {Sdk::LoadOutcome::Result::Fail, 204, 1});
    sdk().LoadRewardedAd("u");
    sdk().LoadRewardedAd("u");  // while the first is under way
    // Long enough for the scripted second to pass, and both calls together must bring a single
    // answer.
    Seconds(1.2);
    EXPECT_EQ(Heard(), "failed 204");
    sdk().LoadRewardedAd("u");
    Seconds(1);
    EXPECT_EQ(Heard(), "failed 204, loaded u");
    sdk().LoadRewardedAd("u");  // one is ready: reported again
    // Two frames are far less than the usual half second: an advert that is ready is reported
    // without another wait.
    Frames(2);
    EXPECT_EQ(Heard(), "failed 204, loaded u, loaded u");
    // Calls are counted as they are made, including the one that got no answer of its own.
    EXPECT_EQ(sdk().CountCalls("LoadRewardedAd"), 4);
}

TEST_F(AdvertSdkTest, AShownAdvertPlaysOutHeadlessAndIsWrittenToTheEventsFile) {
    Configure(Mode::Fill);
    sdk().LoadRewardedAd("u");
    Seconds(1);
    // Drops the answer to the load, so that only the show is compared.
    heard.clear();
    sdk().ShowRewardedAd("u");
    EXPECT_FALSE(sdk().IsRewardedAdReady("u"));  // the show takes it
    // Longer than the two seconds of the advert, which closes by itself when no window is used.
    Seconds(3);
    EXPECT_EQ(Heard(), "displayed, reward, hidden");
    const auto events = engine::AnalyticsRecorder::Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].service, "adverts");
    EXPECT_EQ(events[0].name, "advert_shown");
    EXPECT_EQ(events[0].parameters.dump(), R"({"kind":"rewarded"})");
    EXPECT_EQ(events[1].name, "advert_closed");
    // The JSON library keeps an object's keys in alphabetical order, so the text can be compared
    // whole.
    EXPECT_EQ(events[1].parameters.dump(), R"({"kind":"rewarded","reward_granted":true,"seconds":2.0})");

    sdk().ShowRewardedAd("u");  // nothing ready
    Frames(2);
    // The refused show adds no callback to the three already heard, though it is still counted as
    // a call.
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(sdk().CountCalls("ShowRewardedAd"), 2);
}

TEST_F(AdvertSdkTest, EveryStartIsAnsweredToEverySubscriber) {
    int answers = 0;
    const uint64_t a = engine::AdvertSdk::NewOwner(), b = engine::AdvertSdk::NewOwner();
    sdk().OnSdkInitialized.Add(a, [&](engine::AdvertSdk::Configuration) { ++answers; });
    sdk().OnSdkInitialized.Add(b, [&](engine::AdvertSdk::Configuration) { ++answers; });
    sdk().InitializeSdk();
    sdk().InitializeSdk();
    Seconds(0.5);
    // Two starts times two subscribers make 4. With one owner removed, the third start adds only
    // one more.
    EXPECT_EQ(answers, 4);
    sdk().RemoveOwner(a);
    sdk().InitializeSdk();
    Seconds(0.5);
    EXPECT_EQ(answers, 5);
}

TEST_F(AdvertSdkTest, InAWindowTheTestAdvertTakesTheTapsAndRewardsOnlyAfterItsCountdown) {
    Configure(Mode::Fill);
    // From here the advert waits for input instead of closing itself.
    sdk().SetInteractive(true);
    sdk().LoadRewardedAd("u");
    Seconds(1);
    heard.clear();
    sdk().ShowRewardedAd("u");
    Seconds(0.5);
    EXPECT_TRUE(sdk().advertOnScreen());
    EXPECT_EQ(Heard(), "displayed");
    // A tap in the middle of the screen is the advert's, not the game's.
    engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Down, {720, 1280}});
    Frames(1);
    // The press was queued as usual, but the game's side of the input must not see it while the
    // advert is up.
    EXPECT_FALSE(engine::Input::GetMouseButtonDown());
    engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Up, {720, 1280}});
    Frames(2);
    EXPECT_EQ(Heard(), "displayed, clicked");
    Seconds(10);  // watched to the end: rewarded, and it waits for the player to close it
    EXPECT_EQ(Heard(), "displayed, clicked, reward");
    EXPECT_TRUE(sdk().advertOnScreen());
    // The close control at the top right (the screen's y runs up).
    engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Down, {1250, 2560 - 190}});
    // The press alone closes the advert; no release is queued.
    Frames(2);
    EXPECT_EQ(Heard(), "displayed, clicked, reward, hidden");
    EXPECT_FALSE(sdk().advertOnScreen());
    // The game has its taps back.
    engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Down, {720, 1280}});
    // The closing press was not followed by a release, and even so this one has to read as a new
    // press.
    Frames(1);
    EXPECT_TRUE(engine::Input::GetMouseButtonDown());
}

TEST_F(AdvertSdkTest, InAWindowAnEarlyCloseForfeitsTheRewardAndAnInterstitialSkipsOnlyAfterThreeSeconds) {
    Configure(Mode::Fill);
    sdk().SetInteractive(true);
    sdk().LoadRewardedAd("u");
    // Both adverts are loaded up front, so the interstitial has to stay ready while the rewarded
    // one is shown and closed.
    sdk().LoadInterstitial("i");
    Seconds(1);
    heard.clear();
    sdk().ShowRewardedAd("u");
    // Half of the two seconds: closing now gives hidden without a reward.
    Seconds(1);
    sdk().PressClose();
    Frames(2);
    EXPECT_EQ(Heard(), "displayed, hidden");

    heard.clear();
    Sdk::Settings five;
    // Five seconds leave room for the skip to open after three; an advert of two seconds would be
    // over before that.
    five.watchSeconds = 5;
    sdk().Configure(five);
    sdk().ShowInterstitial("i");
    Seconds(1);
    sdk().PressClose();  // too soon: the skip is still counting down
    Frames(2);
    EXPECT_TRUE(sdk().advertOnScreen());
    // Together with the first second this makes about 3.5 s, past the three of the skip but short
    // of the advert's end.
    Seconds(2.5);
    sdk().PressClose();
    Frames(2);
    // The fixture does not listen for an interstitial being displayed, so only its closing is
    // heard.
    EXPECT_EQ(Heard(), "interstitial hidden");
}

struct SettingsCase {
    const char* name;
    const char* json;
    const char* error;  // empty: accepted
};

class AdvertSdkSettings : public testing::TestWithParam<SettingsCase> {};

TEST_P(AdvertSdkSettings, ATestersSettingsAreReadOrRefusedWithAReason) {
    std::string error;
    // The text has to be valid JSON, as parse throws otherwise. The list in the last case is valid
    // but not an object, so it is ParseSettings that refuses it.
    const auto s = Sdk::ParseSettings(nlohmann::json::parse(GetParam().json), &error);
    EXPECT_EQ(error, GetParam().error);
    // The expected values are fixed here and fit the one accepted case; another would need values
    // of its own in the table.
    if (error.empty()) {
        EXPECT_EQ(s.mode, Mode::Slow);
        EXPECT_EQ(s.fillRate, 0.5);
    } else {
        EXPECT_EQ(s.mode, Mode::Fill);  // a refused value keeps its default
        EXPECT_EQ(s.fillRate, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Adverts, AdvertSdkSettings,
    testing::Values(SettingsCase{"Good", R"({"mode": "slow", "fill_rate": 0.5})", ""},
                    SettingsCase{"UnknownMode", R"({"mode": "always"})",
                                 "\"mode\" must be one of fill, nofill, fail, slow, offline"},
                    SettingsCase{"ShareAboveOne", R"({"fill_rate": 2})", "\"fill_rate\" is out of range"},
                    SettingsCase{"NegativeSeconds", R"({"load_seconds": -1})",
                                 "\"load_seconds\" is out of range"},
                    SettingsCase{"NotAnObject", R"([1])", "advert settings are not a JSON object"}),
    [](const testing::TestParamInfo<SettingsCase>& i) { return std::string(i.param.name); });

}  // namespace
