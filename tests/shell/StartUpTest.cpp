#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderWork.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "shell/OpenGame.h"
#include "shell/SpriteAtlasVersionHandler.h"
#include "tests/cafe/CafeFixture.h"

namespace {

class StartUpTest : public CafeTest {
  protected:
    void Boot() { ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Splash")); }
    // The towns the café was started for, in order.
    std::vector<std::string> Starts() const {
        std::vector<std::string> towns;
        for (auto& l : log_)
            if (l.rfind("café start: ", 0) == 0) towns.push_back(l.substr(l.rfind(' ') + 1));
        return towns;
    }
    static FirstLoadingScreen* Screen() {
        auto* o = engine::GameObject::Find("Loading Canvas");
        return o ? o->GetComponent<FirstLoadingScreen>() : nullptr;
    }
};

struct SavedTown {
    const char* name;
    int lastCity;      // -1: not stored
    int currentScene;  // -1: not stored
    std::vector<std::string> starts;
    bool failsafe;
    bool onboarded = true;
};

// A cold start loads the café for "LastCity", then for the saved town ("CurrentScene" - 1) when that
// is another town. The saved town is checked against the towns, so a player comes back to the town
// left; a café already made for the saved town is not made again.
TEST_F(StartUpTest, TheSavedTownIsRestoredOrTheFirstTownWhenItCannotBe) {
    const SavedTown cases[] = {
        {"nothing stored", -1, -1, {"0"}, false},
        // The onboarding stand-in reloads the café when it is done: that start is the second one.
        {"first run, onboarding not done: no second start that resets it", -1, -1, {"0", "0"}, false, false},
        {"saved town restored", 2, 3, {"2"}, false},
        {"the saved town wins over the last city", 1, 5, {"1", "4"}, false},
        {"the last town there is", 0, 7, {"0", "6"}, false},
        {"past the last town", 3, 8, {"3", "0"}, true},
        {"zero", 3, 0, {"3", "0"}, true},
        {"failsafe with the first town in place", 0, 9, {"0"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine_.reset();
        log_.clear();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
        engine::PlayerPrefs::DeleteAll();
        // A town left mid-onboarding is reset by the café itself.
        Hollowbean::GameProgress::SetTutorialFinished(c.onboarded);
        if (c.lastCity >= 0) engine::PlayerPrefs::SetInt("LastCity", c.lastCity);
        if (c.currentScene >= 0) engine::PlayerPrefs::SetInt("CurrentScene", c.currentScene);
        Boot();
        Frames(60);
        EXPECT_TRUE(Starts().empty()) << "the café loads only when the splash animation ends";
        for (int i = 0; i < 200; ++i) {
            CloseWelcome();
            Frames(1);
        }
        EXPECT_EQ(Starts(), c.starts);
        EXPECT_FALSE(LogHas("café start: reset"));
        EXPECT_EQ(LogHas("Wrong scene was saved as currentFinished, Failsafe activated!"), c.failsafe);
        EXPECT_EQ(Hollowbean::GameProgress::CurrentCafe(), std::stoi(c.starts.back()));
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Caffeteria");
        EXPECT_EQ(Screen(), nullptr) << "the loading screen is gone once the café is in place";
        // The stored values are left as they were.
        if (c.onboarded) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentScene", -1), c.currentScene);
        }
    }
}

// The loading screen lives through both loads, fades over 0.2 s of real time and goes when the fade
// ends, also while the game runs fast.
TEST_F(StartUpTest, TheLoadingScreenFadesInRealTimeThenGoes) {
    Boot();
    auto* screen = Screen();
    ASSERT_NE(screen, nullptr);
    engine::Handle<engine::ui::CanvasGroup> group = screen->CanvasGroup_;
    ASSERT_TRUE(group);
    int frames = 0;
    while (!screen->loadCurrentCafe() && frames < 300) {
        Frames(1);
        ++frames;
        ASSERT_EQ(Screen(), screen) << "kept across the first load";
    }
    ASSERT_TRUE(screen->loadCurrentCafe());
    while (screen->loading() && frames < 600) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(screen->loading());
    // The fade starts only once the atlases preloaded during the splash have come: the café shows
    // with its art, never with sprites still on their way.
    EXPECT_FALSE(engine::SpriteAtlasManager::AnyLoading());
    ASSERT_NE(SpriteAtlasVersionHandler::Instance(), nullptr);
    EXPECT_THAT(SpriteAtlasVersionHandler::Instance()->FinishedLoadedAtlases_,
                testing::IsSupersetOf({"floor", "ui", "pools", "town_rome"}));
    // And once the map has been shown behind it, with no art still being made or uploaded.
    ASSERT_NE(Hollowbean::GameManager::Instance(), nullptr);
    EXPECT_TRUE(Hollowbean::GameManager::Instance()->MapPreloaded());
    EXPECT_FALSE(engine::RenderWork::Pending());
    engine::Time::set_timeScale(2);
    Frames(6);  // 0.1 s of real time
    ASSERT_NE(Screen(), nullptr) << "a fast game clock must not cut the fade short";
    EXPECT_GT(group->alpha, 0.3f);
    EXPECT_LT(group->alpha, 0.8f);
    Frames(8);
    EXPECT_EQ(Screen(), nullptr);
}

// Art that never comes does not hold the loading screen for good.
TEST_F(StartUpTest, TheLoadingScreenWaitsForArtAFewSecondsAtMost) {
    const int stuck = engine::RenderWork::AddSource([] { return size_t{1}; });
    Boot();
    auto* screen = Screen();
    ASSERT_NE(screen, nullptr);
    int frames = 0, waited = 0;
    for (; (!screen->loadCurrentCafe() || screen->loading()) && frames < 1200; ++frames) {
        waited += screen->loadCurrentCafe();
        Frames(1);
    }
    engine::RenderWork::RemoveSource(stuck);
    EXPECT_FALSE(screen->loading());
    EXPECT_GE(waited / 60.0f, FirstLoadingScreen::kArtWaitLimit);
    EXPECT_LT(waited / 60.0f, FirstLoadingScreen::kArtWaitLimit + 1);
}

TEST_F(StartUpTest, HidingTheSplashElementsSkipsTheOnesAlreadyGone) {
    Boot();
    auto* kept = engine::GameObject::Find("Splash");
    auto* gone = engine::GameObject::Find("Boot");
    ASSERT_TRUE(kept && gone);
    OpenGame::Elements() = {engine::Handle<engine::GameObject>(gone),
                            engine::Handle<engine::GameObject>(kept)};
    engine::DestroyImmediate(gone);
    OpenGame::HideElements();
    EXPECT_FALSE(kept->activeSelf());
}

}  // namespace
