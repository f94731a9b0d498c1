// The towns catalogue: the remote play order and its fallbacks, each town's economy by prestige
// level, and each town's texts in every language.
#include <set>

#include "engine/platform/Localization.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "foundation/CloudServicesManager.h"
#include "shell/WelcomePopup.h"
#include "tests/cafe/CafeFixture.h"

namespace {
using Hollowbean::GameManager;
using Hollowbean::GameProgress;
using Hollowbean::WorldsManager;

class TownsTest : public CafeTest {
  protected:
    WorldsManager* Catalogue() { return gm()->WorldsManager(); }
    std::vector<int> Order() {
        std::vector<int> numbers;
        for (World* w : Catalogue()->Worlds()) numbers.push_back(w->World_ID);
        return numbers;
    }
};

// An order the game cannot use falls back to the built-in one; an order that names some towns
// plays those, in its order.
TEST_F(TownsTest, ThePlayOrderFollowsTheRemoteOrderOrFallsBackToTheBuiltInOne) {
    const std::vector<int> builtIn = {6, 3, 4, 5, 7, 2, 1};
    struct Case {
        const char* text;
        std::vector<int> order;
    } cases[] = {
        {R"({"Values":[6,3,4,5,7,2,1]})", builtIn},
        {R"({"Values":[2,1,7]})", {2, 1, 7}},
        {R"({"Values":[4,4]})", {4, 4}},      // listed twice: in the order twice
        {R"({"Values":[9,0,-3]})", builtIn},  // no town of ours
        {R"({"Values":[]})", builtIn},
        {"not json", builtIn},
        {R"({"Values":"6,3"})", builtIn},
        {"", builtIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CloudServicesManager::SetActiveValue("WorldOrder", ConfigValue{std::string(c.text)});
        LoadCafe();
        Frames(1);
        EXPECT_EQ(Order(), c.order);
    }
}

// F4: a stored town past a shorter remote order; the game plays the first town and every lookup
// past the order is answered rather than stopping the game.
TEST_F(TownsTest, AShortOrderKeepsTheGamePlayableWithATownStoredPastIt) {
    GameProgress::SetTutorialFinished(true);
    GameProgress::set_CurrentCafe(5);
    GameProgress::SetLastCity(5);
    CloudServicesManager::SetActiveValue("WorldOrder", ConfigValue{std::string(R"({"Values":[1,2]})")});
    LoadCafe();
    Frames(2);
    Settle(true);
    EXPECT_EQ(GameManager::CurrentWorld(), 0);
    EXPECT_TRUE(LogHas("town 5 is not in the play order of 2 towns; town 0 is used"));
    EXPECT_EQ(Catalogue()->GetWorld(-1)->WorldID(), World::worldNumber::NewYork);
    log_.clear();
    EXPECT_EQ(Catalogue()->GetWorld(4), Catalogue()->GetWorld(1));  // the nearest town there is
    EXPECT_TRUE(LogHas("WorldsManager: town 4 is not in the towns catalogue; 1 is used"));
    EXPECT_EQ(Catalogue()->GetWorldData(0, 7), Catalogue()->GetWorldData(0, 3));
    EXPECT_EQ(Catalogue()->GetWorldData(9, 0), Catalogue()->GetWorldData(6, 0));
    Frames(60);  // the café runs on
    EXPECT_GT(gm()->CoffePrice(), 0);
}

// A town's economy at each of its prestige levels: its own level picks the data, and the costs
// the café asks for come from that level.
TEST_F(TownsTest, EachTownsEconomyFollowsItsPrestigeLevel) {
    LoadCafe();
    Frames(1);
    WorldsManager* wm = Catalogue();
    for (int town = 0; town < 7; ++town)
        for (int level = 0; level < 4; ++level) {
            SCOPED_TRACE("town " + std::to_string(town) + " level " + std::to_string(level));
            engine::PlayerPrefs::SetInt("PrestigeLevelKey" + std::to_string(town), level);
            GameManager::CurrentWorld() = town;
            WorldData* data = wm->GetWorldData(-1, -1);
            EXPECT_EQ(data, wm->GetWorldData(town, level));
            EXPECT_GT(data->CoffePrice(), 0);
            if (level > 0) {
                EXPECT_GT(data->CoffePrice(), wm->GetWorldData(town, level - 1)->CoffePrice());
            }
            EXPECT_EQ(wm->GetNextSeatCost(1), data->SeatsUpgrades()[1]);
            EXPECT_EQ(wm->GetNextWaitressCost(1),
                      static_cast<int>(data->WaitressUpgrades()[1]->UpgradeCost()));
            EXPECT_EQ(wm->GetPrestigeExperienceCost(level), data->PrestigeExperience());
            EXPECT_EQ(gm()->GetPrestigeExperienceLevelCost(), data->PrestigeExperience());
            EXPECT_EQ(data->GetFame(town), wm->GetWorldData(town, 0)->GetFame(town));  // likes: per town
        }
}

TEST_F(TownsTest, AShortOrUnreadableLikesOverrideFallsBackToTheAuthoredThresholds) {
    CloudServicesManager::SetActiveValue("TownsUnlockBoundsOverrides",
                                         ConfigValue{std::string(R"({"enabled":true,"Values":[0,5]})")});
    LoadCafe();
    WorldsManager* wm = Catalogue();
    EXPECT_EQ(wm->GetWorldData(1, 0)->GetFame(1), 5);
    EXPECT_EQ(wm->GetWorldData(4, 0)->GetFame(4), wm->GetWorldData(4, 0)->Fame_);
    EXPECT_EQ(wm->GetWorldData(1, 0)->GetFame(-1), wm->GetWorldData(1, 0)->Fame_);
}

// Each town's name, description and welcome are terms of every language; each welcome is its own
// text, not another town's with the name changed, and leaves room for the manager's name.
TEST_F(TownsTest, EveryTownSpeaksEveryLanguageInItsOwnWords) {
    LoadCafe();
    std::vector<World*> towns = Catalogue()->Worlds();
    ASSERT_EQ(towns.size(), 7u);
    for (const std::string& language : engine::Localization::GetAllLanguages()) {
        SCOPED_TRACE(language);
        std::set<std::string> welcomes, descriptions;
        for (World* w : towns) {
            std::string name, description, welcome;
            ASSERT_TRUE(engine::Localization::TryGetTranslation(w->WorldName_, language, name))
                << w->WorldName_;
            ASSERT_TRUE(engine::Localization::TryGetTranslation(w->WorldDescription_, language, description));
            ASSERT_TRUE(engine::Localization::TryGetTranslation(w->WorldWelcome_, language, welcome));
            EXPECT_NE(welcome.find("[manager]"), std::string::npos) << w->WorldWelcome_;
            descriptions.insert(description);
            welcomes.insert(welcome);
        }
        EXPECT_EQ(descriptions.size(), 7u);
        EXPECT_EQ(welcomes.size(), 7u);
    }
    engine::Localization::SetCurrentLanguage("Japan");
    EXPECT_EQ(Catalogue()->GetWorld(0)->WorldName(), "ローマ");
}

// Each town's first visit in Japanese: its name and its own welcome with its manager's name. With
// CAFE_SHOT_DIR set, each welcome is saved as welcome_<town index>_ja.png.
TEST_F(TownsTest, EachTownWelcomesInItsOwnWordsInJapanese) {
    const char* dir = std::getenv("CAFE_SHOT_DIR");
    for (int town = 0; town < 7; ++town) {
        SCOPED_TRACE(town);
        engine_.reset();
        engine::PlayerPrefs::DeleteAll();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
        engine::PlayerPrefs::SetString("LanguageSet", "Japan");
        GameProgress::SetTutorialFinished(true);
        GameProgress::set_CurrentCafe(town);
        GameProgress::SetLastCity(town);
        engine::PlayerPrefs::SetInt("UnlockedLevel" + std::to_string(town), 1);
        LoadCafe();
        engine::RenderResources resources(CAFE_CONTENT_DIR);
        engine::HeadlessRenderBackend backend(resources);
        engine::SceneRenderer renderer(*engine_, resources, backend);
        Frames(150);  // the welcome shows; every text takes the Japanese font
        ASSERT_TRUE(PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::welcome));
        World* w = Catalogue()->GetWorld(town);
        std::string welcome, name;
        ASSERT_TRUE(engine::Localization::TryGetTranslation(w->WorldWelcome_, "Japan", welcome));
        ASSERT_TRUE(engine::Localization::TryGetTranslation(w->WorldName_, "Japan", name));
        EXPECT_EQ(cafe_test::TextAt("Screens/PopUps/Welcome/Window/Body/Greeting")->text,
                  WelcomePopup::ReplaceNamePlaceholders(welcome, w->ManagerName()));
        EXPECT_EQ(cafe_test::TextAt("Screens/PopUps/Welcome/Window/TownName")->text, name);
        if (dir) {
            EXPECT_TRUE(backend.SaveScreenshot(
                std::string(dir) + "/welcome_" + std::to_string(town) + "_ja.png", {1440, 2560}));
        }
    }
}

}  // namespace
