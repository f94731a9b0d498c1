// Lifetime statistics, achievement lines and the achievements screen, in the shipped café.
#include <unistd.h>
#include <filesystem>

#include "cafe/CoffeeShop.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Localization.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "features/towns/AchievementGroup.h"
#include "features/towns/AchievementsPopUp.h"
#include "features/towns/GameStatistics.h"
#include "tests/cafe/CafeFixture.h"

namespace {
using engine::PlayerPrefs;
using Hollowbean::GameManager;
using Hollowbean::GameProgress;
using Type = Achievement::Type;
using cafe_test::Find;
using cafe_test::TextAt;

// Ends in a slash: tests append a line's name, such as ServedCustomers, and then the child they
// want.
constexpr const char* kLines = "Screens/PopUps/Achievements/PopUp/Window/List/Viewport/Lines/";

class AchievementsTest : public CafeTest {
  protected:
    // Values the café should find in storage must be written before this call, because the café
    // loads in here.
    void Start() {
        GameProgress::SetTutorialFinished(true);
        LoadCafe();
        Frames(2);
        Settle(true);
    }
    // Looks the screen up on each call, so a line asked for after another LoadCafe belongs to the
    // café now loaded.
    AchievementGroup* Line(Type t) { return PopUpManager::AchievementsPopUp()->GetAchievementGroup(t); }
    // Goes through Set even for an amount of 0, which leaves the total alone but still counts as a
    // change for the achievement lines.
    static void Add(Type t, double amount) { GameStatistics::Set(t, GameStatistics::Get(t) + amount); }
};

TEST_F(AchievementsTest, EveryStatisticHasItsLineInTypeOrderAndTheMenuOpensTheScreen) {
    Start();
    AchievementsPopUp* screen = PopUpManager::AchievementsPopUp();
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < Achievement::kTypeCount; ++i) {
        AchievementGroup* line = screen->GetAchievementGroup(static_cast<Type>(i));
        ASSERT_NE(line, nullptr) << i;
        EXPECT_EQ(static_cast<int>(line->Type_), i);
        EXPECT_FALSE(line->Achievements_.empty());
        // Requirements must rise strictly from tier to tier, since a line is finished and
        // collected by a single index that moves up one tier at a time.
        for (size_t k = 1; k < line->Achievements_.size(); ++k)
            EXPECT_GT(line->Achievements_[k].requirement, line->Achievements_[k - 1].requirement);
    }
    // 14 is past the last type, and the lookup must answer it with null.
    EXPECT_EQ(screen->GetAchievementGroup(static_cast<Type>(14)), nullptr);

    // From the menu: the screen displaces the menu, which comes back when the screen closes.
    PopUpManager::Open(PopUpManager::PopUpType::menu);
    Frames(1);
    // Invokes the handler directly, so this covers what the button is wired to and not whether a
    // pointer can hit it.
    Find("Screens/PopUps/Menu/Window/Achievements")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::Achievements));
    EXPECT_TRUE(screen->PopUp_->activeSelf());
    // Opened and showed differ: the displaced menu still counts as opened while the achievements
    // screen is the one showed.
    EXPECT_TRUE(PopUpManager::IsPopUpOpened(PopUpManager::PopUpType::menu));
    screen->Close();
    Frames(1);
    EXPECT_FALSE(screen->PopUp_->activeSelf());
    EXPECT_TRUE(screen->gameObject()->activeSelf());  // only the visible child hides
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::menu));
}

TEST_F(AchievementsTest, ATierIsFinishedOnceCollectedOncePaidAndShownTierByTier) {
    Start();
    AchievementGroup* served = Line(Type::ServedCustomers);
    // Copies of the tiers, used below to work out the expected rewards and texts.
    const Achievement first = served->Achievements_[0];
    const Achievement second = served->Achievements_[1];
    // The statistic changes before the screen was ever shown: the stored indexes are read first.
    PlayerPrefs::SetInt("ServedCustomersFinished", 0);
    // One short of the first requirement, so no tier may finish yet.
    GameStatistics::Set(Type::ServedCustomers, first.requirement - 1);
    EXPECT_EQ(served->FinishedIndex(), 0);
    EXPECT_FALSE(served->AbleToCollect());

    // Past two tiers at once: one tier finished per change, both collectable in turn.
    GameStatistics::Set(Type::ServedCustomers, second.requirement);
    EXPECT_EQ(served->FinishedIndex(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ServedCustomersFinished"), 1);
    // Adding nothing keeps the total at the second requirement, yet this second change is what
    // lifts the finished index from 1 to 2.
    Add(Type::ServedCustomers, 0);
    EXPECT_EQ(served->FinishedIndex(), 2);

    PopUpManager::Open(PopUpManager::PopUpType::Achievements);
    Frames(2);
    const std::string p = std::string(kLines) + "ServedCustomers/";
    EXPECT_TRUE(Find(p + "Collect")->activeSelf());
    EXPECT_FALSE(Find(p + "NotYet")->activeSelf());
    // The total already stands at the second tier's requirement, but the bar is capped at the tier
    // being shown: with a requirement of 100 it would read 100 / 100.
    EXPECT_EQ(TextAt(p + "Bar/Progress")->text,
              std::to_string(int(first.requirement)) + " / " + std::to_string(int(first.requirement)));
    EXPECT_EQ(Find(p + "Stars")->transform().childCount(), static_cast<int>(served->Achievements_.size()));

    const int gems = gm()->GemsAmount();
    const int money = gm()->GetMoney();
    // Gems paid as a reward also count towards the earned gems statistic, so its value is noted
    // before collecting.
    const double earnedGems = GameStatistics::Get(Type::EarnedGems);
    Find(p + "Collect")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(served->CollectedIndex(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ServedCustomersCollected"), 1);
    EXPECT_EQ(gm()->GemsAmount(), gems + first.gems);
    EXPECT_EQ(gm()->GetMoney(), money + first.money);
    EXPECT_DOUBLE_EQ(GameStatistics::Get(Type::EarnedGems), earnedGems + first.gems);
    auto* star0 = Find(p + "Stars")->transform().GetChild(0)->gameObject()->GetComponent<engine::ui::Image>();
    auto* star1 = Find(p + "Stars")->transform().GetChild(1)->gameObject()->GetComponent<engine::ui::Image>();
    // A star fills when its tier is collected. The second tier is finished too at this point, but
    // its star is still empty.
    EXPECT_EQ(star0->sprite, served->StarFullSprite_);
    EXPECT_NE(star1->sprite, served->StarFullSprite_);
    // After a collection the line moves on and shows the next tier's title.
    EXPECT_EQ(TextAt(p + "Title")->text, engine::Localization::GetTranslation(second.title));

    served->CollectReward();  // the second tier is met as well
    EXPECT_EQ(served->CollectedIndex(), 2);
    served->CollectReward();  // the third is not: nothing is paid
    EXPECT_EQ(served->CollectedIndex(), 2);
    EXPECT_EQ(gm()->GemsAmount(), gems + first.gems + second.gems);
    EXPECT_FALSE(Find(p + "Collect")->activeSelf());
    EXPECT_TRUE(Find(p + "NotYet")->activeSelf());
}

TEST_F(AchievementsTest, TheFirstStartFinishesTheFirstCafesTierButCountsNoPurchase) {
    Start();
    AchievementGroup* cafes = Line(Type::BoughtCafeterias);
    // The finished index below is explained by this: the first tier asks for no more than one
    // café.
    ASSERT_LE(cafes->Achievements_[0].requirement, 1);
    EXPECT_EQ(cafes->FinishedIndex(), 1);
    // The index and the statistic part ways here: the tier is finished while the total stays 0,
    // and the reward cannot be collected.
    EXPECT_EQ(GameStatistics::Get(Type::BoughtCafeterias), 0);
    EXPECT_FALSE(cafes->AbleToCollect());
    // A second café of the run loads again without counting anything twice.
    LoadCafe();
    Frames(2);
    EXPECT_EQ(Line(Type::BoughtCafeterias)->FinishedIndex(), 1);
    EXPECT_EQ(GameStatistics::Get(Type::BoughtCafeterias), 0);
    // Either the key was not written or it holds 0; both mean that no purchase was counted.
    EXPECT_FALSE(PlayerPrefs::HasKey("BoughtCafeterias") &&
                 PlayerPrefs::GetString("BoughtCafeterias") != "0");
}

TEST_F(AchievementsTest, TheCafesCountsReachTheirStatistics) {
    Start();
    // Compared as differences, because loading the café may already have moved these totals.
    const double earned = GameStatistics::Get(Type::EarnedMoney);
    const double taps = GameStatistics::Get(Type::TappedOnCoffeeMaker);
    gm()->AddMoney(250);
    gm()->CurrentCoffeeShop()->BoostShop();
    EXPECT_EQ(GameStatistics::Get(Type::EarnedMoney), earned + 250);
    EXPECT_EQ(GameStatistics::Get(Type::TappedOnCoffeeMaker), taps + 1);
    // The total is stored as text without decimals, so the expected string goes through int.
    EXPECT_EQ(PlayerPrefs::GetString("TappedOnCoffeeMaker"), std::to_string(int(taps) + 1));
}

// Every change reaches the file with the frame's commit: a kill between frames loses none, a +1
// past 2^24 still counts, and the next start reads the totals back.
TEST_F(AchievementsTest, StatisticsSurviveAKillBetweenFramesAndARestartWithoutLosingSteps) {
    // The process id in the name keeps test processes running side by side out of each other's
    // files.
    const auto dir = std::filesystem::temp_directory_path() / ("stats-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(PlayerPrefs::OpenFile(dir.string()));
    PlayerPrefs::AttachTo(*engine_);
    Start();
    // 16777216 is 2^24, where a float stops holding every whole number: adding 1 would round back
    // to 16777216 both times. Only a wider type reaches 16777218.
    GameStatistics::Set(Type::ServedCustomers, 16777216);
    Add(Type::ServedCustomers, 1);
    Add(Type::ServedCustomers, 1);
    Add(Type::HiredWaitresses, 3);
    // A single frame is what commits the pending changes to the file.
    Frames(1);
    {
        // Another reader of the file, as the next process would be after a kill right now.
        engine::PreferenceStore file;
        ASSERT_TRUE(file.Open(dir / "prefs.sqlite"));
        EXPECT_EQ(file.GetString("ServedCustomers"), "16777218");
        EXPECT_EQ(file.GetString("HiredWaitresses"), "3");
    }
    // Acts out a restart in order: the engine goes first, then the preferences leave the file and
    // the process state is cleared. The totals read after the next load can then come only from
    // the file.
    engine_.reset();
    PlayerPrefs::UseInMemory();
    engine::ProcessState::Reset();
    ASSERT_TRUE(PlayerPrefs::OpenFile(dir.string()));
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
    PlayerPrefs::AttachTo(*engine_);
    LoadCafe();
    Frames(2);
    EXPECT_EQ(GameStatistics::Get(Type::ServedCustomers), 16777218.0);
    EXPECT_EQ(GameStatistics::Get(Type::HiredWaitresses), 3.0);
    // The engine is gone and the preferences are back in memory before the directory under them is
    // deleted.
    engine_.reset();
    PlayerPrefs::UseInMemory();
    std::filesystem::remove_all(dir);
}

TEST_F(AchievementsTest, StoredValuesThatAreNoNumberOrOutOfTheTiersAreBroughtIntoRange) {
    PlayerPrefs::SetString("UsedBoosts", "lots");
    PlayerPrefs::SetFloat("BoughtSeats", 12);  // a total kept as a float reads too
    PlayerPrefs::SetInt("BoughtSeatsCollected", 99);
    PlayerPrefs::SetInt("BoughtSeatsFinished", -4);
    Start();
    EXPECT_EQ(GameStatistics::Get(Type::UsedBoosts), 0);
    EXPECT_TRUE(LogHas("the stored UsedBoosts \"lots\" is not a number"));
    EXPECT_EQ(GameStatistics::Get(Type::BoughtSeats), 12);
    AchievementGroup* seats = Line(Type::BoughtSeats);
    // The stored 99 is brought down to the number of tiers, and the -4 below is raised to 0.
    EXPECT_EQ(seats->CollectedIndex(), static_cast<int>(seats->Achievements_.size()));
    EXPECT_EQ(seats->FinishedIndex(), 0);
    // Nothing is left to collect once the collected index equals the number of tiers.
    EXPECT_FALSE(seats->AbleToCollect());
    seats->UpdateUI();  // every tier collected: the last tier, full
    EXPECT_EQ(seats->ProgressBar_->fillAmount(), 1.f);
}

// The screen over the café with a few lines under way and one tier collected: every shown line draws
// its stars. With CAFE_SHOT_DIR set it is saved as achievements.png and achievements_ja.png.
TEST_F(AchievementsTest, TheScreenDrawsEveryShownLineWithItsStars) {
    Start();
    engine::RenderResources resources(CAFE_CONTENT_DIR);
    engine::HeadlessRenderBackend backend(resources);
    engine::SceneRenderer renderer(*engine_, resources, backend);
    GameStatistics::Set(Type::ServedCustomers, 140);
    GameStatistics::Set(Type::EarnedMoney, 23500);
    GameStatistics::Set(Type::TappedOnCoffeeMaker, 12);
    // The 140 served customers cover the first tier, and collecting it gives the one full star
    // expected below.
    Line(Type::ServedCustomers)->CollectReward();
    GameStatistics::Set(Type::BoughtSeats, 5);
    PopUpManager::Open(PopUpManager::PopUpType::Achievements);
    Frames(30);
    // Loading the same sprites gives the ids to compare with the textures of the drawn quads.
    const engine::TextureId full = resources.textures().Load("sprites/ui/icon_star.svg");
    const engine::TextureId empty = resources.textures().Load("sprites/ui/icon_star_empty.svg");
    int fullStars = 0, emptyStars = 0;
    for (const auto& c : backend.LastFrame().draw.commands())
        if (const auto* q = std::get_if<engine::QuadCommand>(&c.what)) {
            // The comparison adds 1 when the textures match and 0 otherwise.
            fullStars += q->texture == full;
            emptyStars += q->texture == empty;
        }
    EXPECT_EQ(fullStars, 1);   // the served customers' first tier
    // A lower bound, since the number of lines in view depends on the list's layout.
    EXPECT_GE(emptyStars, 8);  // the lines in view, clipped by the list
    const char* dir = std::getenv("CAFE_SHOT_DIR");
    if (dir) {
        EXPECT_TRUE(backend.SaveScreenshot(std::string(dir) + "/achievements.png", {1440, 2560}));
    }
    engine::Localization::SetCurrentLanguage("Japan");
    Frames(60);
    // The text changes on the open screen, without loading the café or opening the popup again.
    EXPECT_EQ(TextAt(std::string(kLines) + "ServedCustomers/Title")->text, "みんなのお気に入り");
    if (dir) {
        EXPECT_TRUE(backend.SaveScreenshot(std::string(dir) + "/achievements_ja.png", {1440, 2560}));
    }
}

}  // namespace
