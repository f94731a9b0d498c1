#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Analytics.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "features/towns/MapCityPOF.h"
#include "features/towns/PathOfFame.h"
#include "features/towns/PathOfFameManagerScript.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "foundation/CaffeeReferences.h"
#include "tests/cafe/CafeFixture.h"

using Hollowbean::GameManager;
using Hollowbean::GameProgress;
using Type = PopUpManager::PopUpType;

namespace {

using cafe_test::Find;
using cafe_test::TextAt;

constexpr const char* kPath = "Screens/PopUps/PathOfFame";
constexpr const char* kCards = "Screens/PopUps/PathOfFame/Background/Window/Track/Viewport/Content/Cards";

// The built-in likes thresholds of town indexes 0 to 6, then the mark after the last town.
const std::vector<float> kThresholds = {0, 1700, 50000, 175000, 375000, 850000, 1900000, 2000000000};

// Where the likes stand on the track: within a town's segment in proportion to the way from its
// threshold to the next, each threshold at its town's mark, past the mark after the last town 1.
TEST(PathOfFameTrack, TheLikesStandBetweenTheTownsMarks) {
    struct Case {
        float likes;
        float position;
        int ready;  // the card whose threshold was passed by less than 5 likes
    };
    for (Case c : {Case{0, 0, -1},
                   {1, 5000.0f / 1700, -1},
                   {850, 2500, -1},
                   {1700, 5000, 1},
                   {1701, 5000 + 5000.0f / 48300, 1},
                   {1705, 5000 + 25000.0f / 48300, -1},
                   {25850, 7500, -1},
                   {49999, 10000 - 5000.0f / 48300, -1},
                   {50000, 10000, 2},
                   {1900000, 30000, 6},
                   {3e9f, 1, -1}}) {
        SCOPED_TRACE(c.likes);
        int ready = -2;
        EXPECT_NEAR(PathOfFame::TrackPosition(c.likes, kThresholds, &ready), c.position, 0.01f);
        EXPECT_EQ(ready, c.ready);
    }
    // Before the thresholds are read the track stands at its start.
    EXPECT_EQ(PathOfFame::TrackPosition(5000, {}), 1);
}

// Thresholds of 0 or that do not increase (a remote override) give a position, never NaN.
TEST(PathOfFameTrack, ThresholdsOfNothingOrNotIncreasingGiveNoInfinity) {
    const std::vector<std::vector<float>> tables = {{0, 0, 0, 0, 0, 0, 0, 2000000000},
                                                    {0, 1700, 1700, 1000, 1000, 0, 5, 2000000000}};
    for (const auto& table : tables)
        for (float likes : {0.0f, 1.0f, 1700.0f, 3000.0f}) {
            const float v = PathOfFame::TrackPosition(likes, table);
            EXPECT_TRUE(std::isfinite(v)) << likes;
            EXPECT_GE(v, 0) << likes;
            EXPECT_LE(v, PathOfFame::PATH_OF_FAME_SLIDER_VALUE_MAX_VALUE) << likes;
        }
}

class PathOfFameTest : public CafeTest {
  protected:
    void Start(float likes) {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        GameProgress::SetCafeFame(likes);
        LoadCafe();
        Frames(3);
        Settle();
        ASSERT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
        GameManager::fameExp() = likes;
    }
    static PathOfFame* Path() { return CaffeeReferences::Instance()->PathOfFame(); }
    // The card of a town index (the cards stand in play order).
    static PathOfFameManagerScript* Card(int town) {
        return Find(kCards)
            ->transform()
            .GetChild(town)
            ->gameObject()
            ->GetComponent<PathOfFameManagerScript>();
    }
    static bool On(PathOfFameManagerScript* card, const char* child) {
        return card->transform().Find(child)->gameObject()->activeSelf();
    }
    void OpenPath() {
        Path()->Open();
        Frames(3);
        ASSERT_TRUE(PopUpManager::IsPopUpShowed(Type::pathOfFame));
    }
    float Threshold(int town) const {
        return static_cast<float>(gm()->WorldsManager()->GetWorldData(town, -1)->GetFame(town));
    }
    static int Sent(const std::string& name, const char* type = nullptr) {
        int n = 0;
        for (const auto& e : engine::AnalyticsRecorder::Events())
            n += e.name == name && (!type || e.parameters.value("type", std::string()) == type);
        return n;
    }
};

// Exactly at the threshold the card stays locked with the likes it needs and cannot be claimed;
// one like more it is ready, the badge counts it, and the free claim unlocks the town and opens it
// behind the clouds.
TEST_F(PathOfFameTest, ATownIsClaimedForFreeOnlyPastItsThreshold) {
    Start(1700);
    OpenPath();
    PathOfFameManagerScript* card = Card(1);
    EXPECT_TRUE(On(card, "Likes"));
    EXPECT_FALSE(On(card, "Claim"));
    EXPECT_TRUE(On(card, "InActiveCity"));
    EXPECT_EQ(TextAt(std::string(kCards) + "/" + card->gameObject()->name() + "/Likes/Amount")->text, "1.7k");
    EXPECT_TRUE(On(Card(0), "ActiveCity")) << "the first town is always open";
    card->ClaimNewCity();
    EXPECT_FALSE(GameProgress::IsCafeUnlocked(1));
    Frames(130);
    EXPECT_FALSE(Find("HUD/Counters/Like/Badge")->activeSelf());

    GameManager::fameExp() = Threshold(1) + 1;
    gm()->AddFame();  // the likes are shown anew
    EXPECT_TRUE(On(card, "Claim"));
    EXPECT_EQ(card->PadlockImage_->sprite, "sprites/fame/padlock_open.svg");
    Frames(130);
    EXPECT_TRUE(Find("HUD/Counters/Like/Badge")->activeSelf());
    EXPECT_EQ(TextAt("HUD/Counters/Like/Badge/Count")->text, "1");

    engine::AnalyticsRecorder::Clear();
    const int gems = gm()->GemsAmount();
    card->transform().Find("Claim")->gameObject()->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_TRUE(GameProgress::GetIsUnlockedLevelOnIndex(1));
    EXPECT_EQ(Sent("TownUnlocked", "free"), 1);
    EXPECT_TRUE(PathOfFameManagerScript::wasCityUnlocked());
    const GameManager* before = gm();
    for (int i = 0; i < 300 && gm() == before; ++i) Frames(1);
    EXPECT_EQ(GameManager::CurrentWorld(), 1);
    EXPECT_EQ(gm()->GemsAmount(), gems);
    // A second claim of the same town is refused.
    Frames(3);
    Card(1)->ClaimNewCity(1);
    EXPECT_EQ(Sent("TownUnlocked"), 1);
}

// The go button of an unlocked town enters it without a charge or another unlock event.
TEST_F(PathOfFameTest, TheGoButtonEntersATownAlreadyUnlocked) {
    GameProgress::SetUnlockedLevel(true, 1, 2);
    Start(60000);
    OpenPath();
    PathOfFameManagerScript* card = Card(2);
    EXPECT_TRUE(On(card, "ActiveCity"));
    EXPECT_TRUE(On(card, "Go"));
    EXPECT_FALSE(On(card, "Claim"));
    Frames(2);
    engine::AnalyticsRecorder::Clear();
    const int gems = gm()->GemsAmount();
    card->transform().Find("Go")->gameObject()->GetComponent<engine::ui::Button>()->onClick.Invoke();
    const GameManager* before = gm();
    for (int i = 0; i < 400 && gm() == before; ++i) Frames(1);
    EXPECT_EQ(GameManager::CurrentWorld(), 2);
    EXPECT_EQ(gm()->GemsAmount(), gems);
    EXPECT_EQ(Sent("TownUnlocked"), 0);
}

// The city card of a locked town: its texts, its locked portrait, its profit and its gem price,
// with the buying part shown; closing it brings the screen's own close button back.
TEST_F(PathOfFameTest, TheCityCardShowsTheLockedTownsPriceAndPortrait) {
    Start(100);
    OpenPath();
    PathOfFameManagerScript* card = Card(3);
    ASSERT_TRUE(On(card, "Info"));
    card->transform().Find("Info")->gameObject()->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Frames(400);
    const std::string city = std::string(kPath) + "/Background/CityCard";
    ASSERT_TRUE(Find(city)->activeSelf());
    EXPECT_TRUE(PathOfFame::isPOFStarted_());
    EXPECT_EQ(MapCityPOF::PickedTown(), 3);
    const World* w = gm()->WorldsManager()->GetWorld(3);
    EXPECT_EQ(TextAt(city + "/Window/Header/Name")->text, w->WorldName());
    EXPECT_EQ(Find(city + "/Window/Avatar")->GetComponent<engine::ui::Image>()->sprite,
              w->SmallLockedAvatar());
    EXPECT_EQ(TextAt(city + "/Window/Price/Amount")->text,
              std::to_string(gm()->WorldsManager()->GetWorldData(3, -1)->WorldPriceGems()));
    EXPECT_TRUE(Find(city + "/Window/Buy")->activeSelf());
    EXPECT_FALSE(TextAt(city + "/Window/Profit/Value")->text.empty());
    EXPECT_FALSE(Find(std::string(kPath) + "/Background/Window/Close")->activeSelf());
    Path()->CloseMapPopUp();
    EXPECT_FALSE(Find(city)->activeSelf());
    EXPECT_FALSE(PathOfFame::isPOFStarted_());
    EXPECT_TRUE(Find(std::string(kPath) + "/Background/Window/Close")->activeSelf());
}

// The likes-bucket event: once per third of the way to the next town, never on a boundary.
TEST_F(PathOfFameTest, TheLikesBucketIsSentOncePerThirdOfTheWay) {
    Start(30000);
    engine::AnalyticsRecorder::Clear();
    Path()->CheckAnalyticEventsLikes();
    Path()->CheckAnalyticEventsLikes();
    EXPECT_EQ(engine::PlayerPrefs::GetString("FameSavedModel", ""), "2_2");
    EXPECT_EQ(Sent("FameReached"), 1);
    GameManager::fameExp() = 33900;  // 16100 short: on the boundary of the last third
    Path()->CheckAnalyticEventsLikes();
    EXPECT_EQ(Sent("FameReached"), 1);
    GameManager::fameExp() = 3000000;
    Path()->CheckAnalyticEventsLikes();
    EXPECT_EQ(Sent("FameReached"), 1);
}

// The path of fame with a town ready to be claimed draws the open padlock, and its city card the
// locked portrait of its town. With CAFE_SHOT_DIR set the frames are kept as path_of_fame.png and
// city_card.png.
TEST_F(PathOfFameTest, TheTrackDrawsAClaimableCardAndTheCityCardItsTown) {
    Start(2500);
    engine::RenderResources resources(CAFE_CONTENT_DIR);
    engine::HeadlessRenderBackend backend(resources);
    engine::SceneRenderer renderer(*engine_, resources, backend);
    auto drawn = [&](const std::string& sprite) {
        const engine::TextureId id = resources.textures().Load(sprite);
        int n = 0;
        for (const auto& c : backend.LastFrame().draw.commands())
            if (const auto* q = std::get_if<engine::QuadCommand>(&c.what)) n += q->texture == id;
        return n;
    };
    OpenPath();
    Frames(200);  // the opening scroll ends at the likes
    EXPECT_TRUE(Path()->IsAfterIntro());
    EXPECT_EQ(drawn("sprites/fame/padlock_open.svg"), 1);
    const char* dir = std::getenv("CAFE_SHOT_DIR");
    if (dir) {
        EXPECT_TRUE(backend.SaveScreenshot(std::string(dir) + "/path_of_fame.png", {1440, 2560}));
    }
    Card(2)->OpenMapCityPopUp();
    Frames(400);
    const World* town = gm()->WorldsManager()->GetWorld(2);
    EXPECT_EQ(drawn(town->SmallLockedAvatar()), 2) << "the card's portrait and the city card's";
    if (dir) {
        EXPECT_TRUE(backend.SaveScreenshot(std::string(dir) + "/city_card.png", {1440, 2560}));
    }
}

}  // namespace
