#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "cafe/CoffeeShop.h"
#include "engine/platform/Analytics.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "features/towns/GameStatistics.h"
#include "features/towns/Prestige.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "tests/cafe/CafeFixture.h"

using Hollowbean::GameManager;
using Hollowbean::GameProgress;
using Hollowbean::UpgradeType;
using Type = PopUpManager::PopUpType;

namespace {

using cafe_test::Find;
using cafe_test::TextAt;

constexpr const char* kWindow = "Screens/PopUps/Prestige/Background/Window";

// A returning player's first town once the start-up has settled.
class PrestigeTest : public CafeTest {
  protected:
    void Start() {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        LoadCafe();
        Frames(3);
        Settle();
        ASSERT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
    }
    static Prestige* Screen() { return PopUpManager::PrestigeSection(); }
    static engine::ui::Button* StarButton() {
        return Find(std::string(kWindow) + "/GetStar")->GetComponent<engine::ui::Button>();
    }
    int Cost() const { return gm()->GetPrestigeExperienceLevelCost(); }
    static std::string StarSprite(int k) {
        return Find(std::string(kWindow) + "/Stars/Star" + std::to_string(k))
            ->GetComponent<engine::ui::Image>()
            ->sprite;
    }
    // Takes the star and waits for the café to stand again behind the clouds.
    void TakeStar() {
        const GameManager* before = gm();
        ASSERT_TRUE(Screen()->GetStar());
        for (int i = 0; i < 600 && gm() == before; ++i) Frames(1);
        ASSERT_NE(gm(), before) << "the café is built anew";
        Frames(3);
        Settle();
    }
    static int Sent(const std::string& name) {
        int n = 0;
        for (const auto& e : engine::AnalyticsRecorder::Events()) n += e.name == name;
        return n;
    }
};

// One collection short of the requirement the star waits (and is refused from code); the last
// collection makes it due, through the experience event, and it is taken.
TEST_F(PrestigeTest, AStarIsDueExactlyAtTheRequirementAndNeverShortOfIt) {
    Start();
    GameProgress::SetCafeExperience(Cost() - 1, 0);
    Screen()->RefreshSlider();
    EXPECT_FALSE(StarButton()->interactable);
    EXPECT_FALSE(Screen()->IsUpgradeAvailable());
    EXPECT_FALSE(Screen()->GetStar());
    EXPECT_EQ(GameProgress::GetPrestigeLevel(0), 0);
    EXPECT_NEAR(Find(std::string(kWindow) + "/Progress")->GetComponent<engine::ui::Slider>()->value(),
                (Cost() - 1.0f) / Cost(), 1e-4);

    gm()->AddPrestigeExp();
    EXPECT_TRUE(StarButton()->interactable);
    EXPECT_TRUE(Screen()->IsUpgradeAvailable());
    const std::string shown = std::to_string(Cost()) + " / " + std::to_string(Cost());
    EXPECT_EQ(TextAt(std::string(kWindow) + "/Experience")->text, shown);

    // More than the requirement shows it on both sides and fills the slider to the next level.
    GameProgress::SetCafeExperience(Cost() + 700, 0);
    Screen()->RefreshSlider();
    EXPECT_EQ(TextAt(std::string(kWindow) + "/Experience")->text, shown);
    EXPECT_FLOAT_EQ(Find(std::string(kWindow) + "/Progress")->GetComponent<engine::ui::Slider>()->value(), 1);

    engine::AnalyticsRecorder::Clear();
    TakeStar();
    EXPECT_EQ(GameProgress::GetPrestigeLevel(0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AllPrestigeStars", 0), 1);
    EXPECT_EQ(GameStatistics::Get(Achievement::Type::EarnedPrestigeStars), 1);
    ASSERT_EQ(Sent("StarGot"), 1);
    for (const auto& e : engine::AnalyticsRecorder::Events())
        if (e.name == "StarGot") {
            EXPECT_EQ(e.parameters.at("StarNumber"), 1);
        }
    EXPECT_TRUE(Prestige::wasPrestigeSet());
    EXPECT_EQ(Prestige::PrestigedTownID(), 0);
}

// The café starts again at level 1 of every kind, on the next prestige level's own tables and
// coffee price; the wallet and the likes are kept; the experience starts again.
TEST_F(PrestigeTest, AStarRestartsTheCafeOnTheNextLevelsTablesKeepingTheBalance) {
    for (auto [key, level] : {std::pair{"SeatsLvl0", 10},
                              {"WaitressLvl0", 6},
                              {"GeneratorLvl0", 6},
                              {"TapBoostLvl0", 3},
                              {"ManagerLvl0", 2},
                              {"TablesBought0", 4}})
        engine::PlayerPrefs::SetInt(key, level);
    Start();
    gm()->AddMoney(5000);
    const int balance = gm()->GetMoney();
    const float likes = GameManager::fameExp();
    GameProgress::SetCafeExperience(Cost(), 0);
    TakeStar();

    const WorldData* next = gm()->WorldsManager()->GetWorldData(0, 1);
    EXPECT_EQ(gm()->WorldsManager()->GetWorldData(0, -1), next);
    for (int level :
         {GameProgress::GetSeatsLvl(0), GameProgress::GetWaitressLvl(0), GameProgress::GetGeneratorLvl(0),
          GameProgress::GetTapBoostLvl(0), GameProgress::GetTablesBought(0)})
        EXPECT_EQ(level, 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ManagerLvl0"));
    EXPECT_EQ(GameProgress::GetCafeExperience(0), 1);
    EXPECT_EQ(gm()->CurrentCoffeeShop()->AvailableSeats(), 1);
    EXPECT_EQ(gm()->NextUpgradePrice(UpgradeType::seat), next->SeatsUpgrades()[2]);
    EXPECT_EQ(gm()->NextUpgradePrice(UpgradeType::waitress),
              static_cast<int>(std::trunc(next->WaitressUpgrades()[2]->UpgradeCost())));
    EXPECT_EQ(gm()->CoffePrice(), next->CoffePrice());
    EXPECT_NE(next->CoffePrice(), gm()->WorldsManager()->GetWorldData(0, 0)->CoffePrice());
    EXPECT_EQ(gm()->GetMoney(), balance);
    EXPECT_GE(GameManager::fameExp(), likes);
}

// Each star adds half to the likes of every collection, the multiplier is kept across a restart,
// and the third star is the last: all stars lit, the labels gone, nothing more to take.
TEST_F(PrestigeTest, EachStarRaisesTheFameMultiplierUpToTheThirdAndLast) {
    Start();
    for (int star = 1; star <= 3; ++star) {
        SCOPED_TRACE(star);
        GameProgress::SetCafeExperience(Cost(), 0);
        TakeStar();
        const float multiplier = 1 + 0.5f * static_cast<float>(star);
        EXPECT_FLOAT_EQ(GameProgress::GetCafeFameMultiplier(), multiplier);
        EXPECT_FLOAT_EQ(GameManager::fameMultiplier(), multiplier);
        const float likes = GameManager::fameExp();
        gm()->AddFame();
        EXPECT_FLOAT_EQ(GameManager::fameExp(), likes + multiplier);
    }
    // A restart of the program reads the multiplier back.
    GameManager::fameMultiplier() = 1;
    LoadCafe();
    Frames(3);
    Settle();
    EXPECT_FLOAT_EQ(GameManager::fameMultiplier(), 2.5f);

    GameProgress::SetCafeExperience(1000000, 0);
    Screen()->RefreshSlider();
    EXPECT_EQ(GameProgress::GetPrestigeLevel(0), 3);
    EXPECT_FALSE(Screen()->IsUpgradeAvailable());
    EXPECT_FALSE(StarButton()->interactable);
    EXPECT_FALSE(Screen()->GetStar());
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(StarSprite(k), "sprites/fame/star.svg") << k;
    EXPECT_FALSE(Find(std::string(kWindow) + "/Experience")->activeSelf());
    EXPECT_FALSE(Find(std::string(kWindow) + "/Fame/Text")->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AllPrestigeStars", 0), 3);
}

// A level stored past the tables' last (an edited save) plays as the last, with a warning.
TEST_F(PrestigeTest, AStoredLevelPastTheTablesPlaysAsTheLast) {
    engine::PlayerPrefs::SetInt("PrestigeLevelKey0", 7);
    Start();
    EXPECT_EQ(GameProgress::GetPrestigeLevel(0), 3);
    EXPECT_TRUE(LogHas("PrestigeLevelKey0 7"));
    EXPECT_FALSE(Screen()->IsUpgradeAvailable());
    EXPECT_EQ(gm()->WorldsManager()->GetWorldData(0, -1), gm()->WorldsManager()->GetWorldData(0, 3));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(StarSprite(k), "sprites/fame/star.svg") << k;
}

// The menu's stars entry opens the screen over the menu; the back key with the warning open
// closes only the warning, then the screen.
TEST_F(PrestigeTest, TheMenuOpensTheScreenAndTheBackKeyClosesTheWarningFirst) {
    Start();
    GameProgress::SetCafeExperience(Cost(), 0);
    Screen()->RefreshSlider();
    PopUpManager::Open(Type::menu);
    Frames(2);
    auto* entry = Find("Screens/PopUps/Menu/Window/Prestige")->GetComponent<engine::ui::Button>();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(Find("Screens/PopUps/Menu/Window/Prestige/Badge")->activeSelf());
    entry->onClick.Invoke();
    Frames(2);
    ASSERT_TRUE(PopUpManager::IsPopUpShowed(Type::prestige));
    EXPECT_TRUE(Find("Screens/PopUps/Prestige/Background")->activeSelf());
    StarButton()->onClick.Invoke();
    EXPECT_TRUE(Find("Screens/PopUps/Prestige/Background/Warning")->activeSelf());
    Screen()->BackButtonClose();
    EXPECT_FALSE(Find("Screens/PopUps/Prestige/Background/Warning")->activeSelf());
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(Type::prestige));
    Screen()->BackButtonClose();
    Frames(2);
    EXPECT_FALSE(PopUpManager::IsPopUpOpened(Type::prestige));
    EXPECT_EQ(GameProgress::GetPrestigeLevel(0), 0);
}

// The screen over the café before and after a star draws its earned stars (none, then one). With
// CAFE_SHOT_DIR set the two frames are kept as prestige_before.png and prestige_after.png.
TEST_F(PrestigeTest, TheScreenDrawsItsEarnedStarsBeforeAndAfterAStar) {
    Start();
    engine::RenderResources resources(CAFE_CONTENT_DIR);
    engine::HeadlessRenderBackend backend(resources);
    engine::SceneRenderer renderer(*engine_, resources, backend);
    const engine::TextureId earned = resources.textures().Load("sprites/fame/star.svg");
    auto earnedDrawn = [&] {
        int n = 0;
        for (const auto& c : backend.LastFrame().draw.commands())
            if (const auto* q = std::get_if<engine::QuadCommand>(&c.what)) n += q->texture == earned;
        return n;
    };
    const char* dir = std::getenv("CAFE_SHOT_DIR");
    for (const char* shot : {"prestige_before", "prestige_after"}) {
        SCOPED_TRACE(shot);
        const bool after = std::string(shot) == "prestige_after";
        GameProgress::SetCafeExperience(after ? Cost() / 3 : Cost(), 0);
        PopUpManager::Open(Type::prestige);
        Frames(30);
        ASSERT_TRUE(PopUpManager::IsPopUpShowed(Type::prestige));
        // The star button's icon is the earned star too.
        EXPECT_EQ(earnedDrawn(), after ? 2 : 1);
        if (dir) {
            EXPECT_TRUE(backend.SaveScreenshot(std::string(dir) + "/" + shot + ".png", {1440, 2560}));
        }
        if (after) break;
        PopUpManager::CloseAll();
        Frames(2);
        GameProgress::SetCafeExperience(Cost(), 0);
        TakeStar();
    }
}

}  // namespace
