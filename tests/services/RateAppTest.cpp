/*
 * Checks when the rating prompt appears in a running café and what keeps it from coming back. The
 * tests load the café, set the countdown in RateAppManager's shared state and step frames until
 * the prompt should or should not be open. Two kinds of memory matter: state that lasts for the
 * process, and the saved "RateAppClicked" value that outlasts it. Resetting the process state
 * while keeping the saved values plays the part of a new run.
 */
#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Selectable.h"
#include "foundation/PopUpManager.h"
#include "services/consent/GetVersion.h"
#include "services/consent/RateApp.h"
#include "services/consent/RateAppManager.h"
#include "tests/cafe/CafeFixture.h"

namespace {

using engine::PlayerPrefs;
using Hollowbean::GameProgress;
using Type = PopUpManager::PopUpType;

class RatePrompt : public CafeTest {
  protected:
    // A returning player past the onboarding, so the café opens with no screen.
    void Open(int countdown) {
        // These flags are read while the café loads, so they come before LoadCafe().
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        LoadCafe();
        auto& s = RateAppManager::State();
        // On the first call in a process the countdown is marked as set and made huge, so the
        // prompt cannot open while the café settles. The wanted value goes in afterwards, so a
        // test's seconds count from the end of Open(). A later call in the same process leaves the
        // running countdown alone.
        const bool first = !s.countdownInitialized;
        s.countdownInitialized = true;
        if (first) s.popupCountdown = 1e6f;
        Settle(true);
        if (first) s.popupCountdown = float(countdown);
    }
    // The tests step 60 frames to a second, so 3.5 seconds are 210 frames; a fraction of a frame
    // is cut off.
    void Seconds(double s) { Frames(int(s * 60)); }
    static bool Shown() { return PopUpManager::IsPopUpShowed(Type::rate); }
    // With CAFE_SHOT_DIR set, the screen as a player sees it.
    void SaveShot(const char* name) {
        const char* dir = std::getenv("CAFE_SHOT_DIR");
        // Ordinary runs stop here and set up no renderer.
        if (!dir) return;
        engine::RenderResources resources(CAFE_CONTENT_DIR);
        engine::HeadlessRenderBackend backend(resources);
        engine::SceneRenderer renderer(*engine_, resources, backend);
        Frames(2);
        EXPECT_TRUE(backend.SaveScreenshot(std::string(dir) + "/" + name, {1440, 2560}));
    }
};

TEST_F(RatePrompt, WaitsForAReadyPlayer) {
    Open(3);
    Seconds(30);  // seat level 0 and no boost tutorial: never
    EXPECT_FALSE(Shown());
    GameProgress::SetUnlockedLevel(true, 0, 2);  // a second town makes the player ready
    // The 30 seconds before did not use up the countdown of 3. Even 3.5 seconds from here are too
    // few, while 5.5 are enough, so the test leaves room for a short delay around the countdown.
    Seconds(3.5);
    EXPECT_FALSE(Shown());  // the countdown starts only now
    Seconds(2);
    EXPECT_TRUE(Shown());
}

TEST_F(RatePrompt, CountsOnlyOffTheMapAndOpensWhenNothingElseIs) {
    GameProgress::SetUnlockedLevel(true, 0, 1);
    Open(2);
    // Open() has just put in 2 seconds, which could run out during the preload before the map is
    // open.
    RateAppManager::State().popupCountdown = 1e6f;
    Seconds(2);  // the map preload
    gm()->OpenMap();
    Seconds(3);
    ASSERT_TRUE(gm()->IsMap());
    RateAppManager::State().popupCountdown = 2;
    Seconds(20);
    EXPECT_FALSE(Shown());
    // An exact comparison: not even one frame may be taken off while the map is open.
    EXPECT_EQ(RateAppManager::State().popupCountdown, 2);
    PopUpManager::Open(Type::settings);
    gm()->CloseMap();
    Seconds(10);  // due, but another screen is open
    EXPECT_FALSE(Shown());
    // Ten seconds use up the countdown of 2, but the prompt is held back. It stays due and is not
    // started afresh, so it opens within 1.1 seconds once the other screen is gone.
    EXPECT_LE(RateAppManager::State().popupCountdown, 0);
    PopUpManager::CloseAll();
    Seconds(1.1);
    EXPECT_TRUE(Shown());
}

TEST_F(RatePrompt, AnsweredOnceForGood) {
    struct Case {
        const char* what;
        void (RateApp::*answer)();
        bool opensStore;
    };
    for (const Case& c : {Case{"rate", &RateApp::AppRateClick, true}, Case{"cancel", &RateApp::Close, false},
                          Case{"background", &RateApp::BackgroundClose, false},
                          Case{"back key", &RateApp::BackButtonClose, false}}) {
        SCOPED_TRACE(c.what);
        // Each answer needs a first run: the process state remembers that the prompt was shown,
        // and the saved values hold the previous answer. The second town is unlocked after the
        // wipe, since the wipe removes it too.
        engine::ProcessState::Reset();
        PlayerPrefs::DeleteAll();
        GameProgress::SetUnlockedLevel(true, 0, 1);
        Open(0);
        Seconds(1.1);
        ASSERT_TRUE(Shown());
        auto* popup = PopUpManager::GetPopUpObject(Type::rate)->GetComponent<RateApp>();
        // The buttons wake after a moment.
        EXPECT_FALSE(popup->rateButton_->interactable);
        EXPECT_FALSE(popup->lockingBackground_->raycastTarget);
        Seconds(1.6);
        EXPECT_TRUE(popup->rateButton_->interactable && popup->cancelButton_->interactable);
        EXPECT_TRUE(popup->lockingBackground_->raycastTarget);
        // Emptied so that the store message below can come from this answer alone.
        log_.clear();
        (popup->*c.answer)();
        Frames(2);
        EXPECT_FALSE(Shown());
        // Every way of closing counts as an answer, not just the rate button.
        EXPECT_EQ(PlayerPrefs::GetInt("RateAppClicked", 0), 1);
        EXPECT_EQ(LogHas("Not on device."), c.opensStore);  // the desktop has no store
        // Another town's café in this run, and the next run: never again.
        LoadCafe();
        Seconds(5);
        EXPECT_FALSE(Shown());
        // From here the saved value is all that can hold the prompt back, while the load before
        // was still covered by the process state as well.
        engine::ProcessState::Reset();
        LoadCafe();
        Seconds(5);
        EXPECT_FALSE(Shown());
    }
}

TEST_F(RatePrompt, ShownOncePerRunEvenUnanswered) {
    GameProgress::SetUnlockedLevel(true, 0, 1);
    Open(0);
    Seconds(1.1);
    ASSERT_TRUE(Shown());
    Seconds(1.6);
    SaveShot("rate_prompt.png");
    PopUpManager::CloseAll();  // closed by something else: not answered
    // With no answer saved, it is the process state that keeps the prompt away after the next
    // load.
    EXPECT_EQ(PlayerPrefs::GetInt("RateAppClicked", 0), 0);
    LoadCafe();
    Seconds(5);
    EXPECT_FALSE(Shown());
}

TEST_F(RatePrompt, VersionLabelShowsTheBuild) {
    // A countdown of 100 seconds keeps the prompt out of this short test.
    Open(100);
    PopUpManager::Open(Type::settings);
    Frames(2);
    EXPECT_EQ(GetVersion::VersionName(), engine::Application::version());
    EXPECT_EQ(cafe_test::TextAt("Screens/PopUps/Settings/Panel/Version")->text,
              engine::Application::version());
    // Without this, empty strings on all sides would pass the comparisons above.
    EXPECT_FALSE(GetVersion::VersionName().empty());
}

}  // namespace
