/*
 * Drives a loaded café through its town map frame by frame and checks opening, closing, the town
 * list, buying a town and switching to it. The tests act on the running game manager, let a set
 * time pass, then read camera, scene objects, popups and stored progress. The order of calls
 * matters: the café must be past its start-up before the map opens, and the opening must have
 * ended before a town is chosen. A town switch replaces the manager, so it is fetched again
 * through gm() afterwards. The last test needs no café and builds one button by hand.
 */
#include <cstdlib>

#include "cafe/ChangeShopButton.h"
#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeTable.h"
#include "cafe/MapMovers.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/map/MapCityPopup.h"
#include "features/towns/Achievement.h"
#include "features/towns/GameStatistics.h"
#include "features/towns/WorldsManager.h"
#include "foundation/PopUpManager.h"
#include "shell/NoFundsPopUp.h"
#include "tests/cafe/CafeFixture.h"

using namespace Hollowbean;

namespace {

// A returning player in the first town, past the start-up's map preload.
class MapTest : public CafeTest {
  protected:
    // Progress is written before LoadCafe so that the café starts from it. A failed assertion here
    // keeps the test body from running, so each test can rely on a preloaded map that is not yet
    // shown.
    void SetUp() override {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        LoadCafe();
        Seconds(2);  // the preload, and the seating fast-forward over
        ASSERT_TRUE(gm()->MapPreloaded());
        ASSERT_FALSE(gm()->IsMap());
    }
    // Turns seconds into frames at 60 a second. The added half rounds to the nearest whole frame,
    // since the cast alone would cut a product just under a whole number down by one: 1.1 gives
    // about 66.5, hence 66 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // These accessors go through gm() on each call and keep nothing, so they stay usable after a
    // town switch has replaced the manager.
    engine::Transform& Camera() const { return gm()->MainCamera_->transform(); }
    // The globe's parent is what moves up and down, while the globe object itself is only switched
    // on and off.
    engine::Transform& GlobeParent() const { return *gm()->mapGlobe_->transform().parent(); }
    engine::GameObject* List() const { return gm()->TownList_.get(); }
    // An entry's position in the list is its town's index, so this needs the map open and the list
    // filled.
    engine::GameObject* Entry(int town) const { return List()->transform().GetChild(town)->gameObject(); }
    // The entry's active button: 0 enter, 1 locked, 2 buy.
    int Shown(int town) const {
        // Passing true includes inactive buttons, which keeps the three positions fixed whichever
        // one is showing.
        const auto buttons = Entry(town)->GetComponentsInChildren<engine::ui::Button>(true);
        for (int i = 0; i < 3; ++i)
            if (buttons[i]->gameObject()->activeSelf()) return i;
        // None of the three is active.
        return -1;
    }
    int GemPrice(int town) const { return gm()->WorldsManager()->GetWorldData(town, -1)->WorldPriceGems(); }
    // True when no table under the shop's parent has a disabled box collider. Starting from the
    // parent takes in tables beside the shop object as well. Tables without a box collider are
    // skipped, and a false result means at least one is off, not that all are.
    bool TableCollidersOn() const {
        for (auto* c : gm()->CurrentCoffeeShop()
                           ->gameObject()
                           ->transform()
                           .parent()
                           ->gameObject()
                           ->GetComponentsInChildren<CoffeeTable>(true))
            if (auto* box = c->gameObject()->GetComponent<engine::BoxCollider>(); box && !box->enabled())
                return false;
        return true;
    }
    // Three seconds cover both stages of opening: the map appears behind the clouds after about
    // one second, and the loading state ends once they have parted. A failed assertion here leaves
    // only this helper, and the calling test carries on.
    void OpenAndWait() {
        gm()->OpenMap();
        Seconds(3);
        ASSERT_TRUE(gm()->IsMap());
        ASSERT_FALSE(gm()->IsMapLoading());
    }
    // Does nothing unless CAFE_SHOT_DIR is set, so an ordinary run needs no output folder. When it
    // is set, two more frames run before the picture is saved, which moves the test's time on
    // slightly.
    void SaveShot(const char* name) {
        const char* dir = std::getenv("CAFE_SHOT_DIR");
        if (!dir) return;
        engine::RenderResources resources(CAFE_CONTENT_DIR);
        engine::HeadlessRenderBackend backend(resources);
        engine::SceneRenderer renderer(*engine_, resources, backend);
        Frames(2);
        EXPECT_TRUE(backend.SaveScreenshot(std::string(dir) + "/" + name, {1440, 2560}));
    }
};

TEST_F(MapTest, OpeningAndClosingMoveTheCameraAndTheGlobeBehindTheClouds) {
    EXPECT_FLOAT_EQ(Camera().localPosition().y, GameManager::kCameraYInCafe);
    gm()->OpenMap();
    EXPECT_TRUE(gm()->IsMapLoading());
    Seconds(0.5f);
    EXPECT_FALSE(gm()->IsMap());  // the clouds are still coming in
    // Now 1.1 seconds after the call, against 0.5 above: the change of view has to fall between
    // these two points.
    Seconds(0.6f);
    EXPECT_TRUE(gm()->IsMap());
    const glm::vec3 camera = Camera().localPosition();
    EXPECT_FLOAT_EQ(camera.y, 58.8f);
    EXPECT_FLOAT_EQ(camera.z, -12);  // only the height changes
    // Camera and globe parent both rise by 40, from 18.8 to 58.8 and from 29.8 to 69.8, so the
    // globe stays 11 above the camera.
    EXPECT_FLOAT_EQ(GlobeParent().localPosition().y, 69.8f);
    EXPECT_TRUE(gm()->mapGlobe_->activeSelf());
    EXPECT_TRUE(gm()->MapUI_->activeSelf());
    const glm::vec2 screen = engine::Camera::ScreenSize();
    // The map's view size depends on the screen's height divided by its width, so the expected
    // value is worked out from the current screen. The café's size is the fixed 13.6 checked
    // further down.
    EXPECT_FLOAT_EQ(gm()->MainCamera_->orthographicSize,
                    gm()->CameraSizeForMap_.Evaluate(screen.y / screen.x));
    EXPECT_EQ(List()->transform().childCount(), 7);
    Seconds(2);
    EXPECT_FALSE(gm()->IsMapLoading());

    gm()->CloseMap();
    Seconds(1.1f);
    EXPECT_FALSE(gm()->IsMap());
    EXPECT_FLOAT_EQ(Camera().localPosition().y, 18.8f);
    EXPECT_FLOAT_EQ(GlobeParent().localPosition().y, 29.8f);
    EXPECT_FLOAT_EQ(gm()->MainCamera_->orthographicSize, 13.6f);
    EXPECT_FALSE(gm()->mapGlobe_->activeSelf());
    EXPECT_FALSE(gm()->MapUI_->activeSelf());
    // Closing empties the list, so entries fetched while the map was open must not be used after
    // this.
    EXPECT_EQ(List()->transform().childCount(), 0);
}

TEST_F(MapTest, OpeningIsRefusedWhileAMapLoadingRunsOrDuringTheOnboarding) {
    gm()->OpenMap();
    Seconds(0.5f);
    gm()->OpenMap();  // a second tap while the clouds come in
    // Together with the half second above this makes three seconds, the same as one undisturbed
    // opening, so the second call must not have lengthened or restarted it.
    Seconds(2.5f);
    EXPECT_TRUE(gm()->IsMap());
    EXPECT_FALSE(gm()->IsMapLoading());
    gm()->CloseMap();
    Seconds(3);

    GameProgress::SetTutorialFinished(false);
    gm()->OpenMap();
    // Checked before any frame runs: the refusal happens inside OpenMap itself. The two seconds
    // that follow show that nothing was put off until later either.
    EXPECT_FALSE(gm()->IsMapLoading());
    Seconds(2);
    EXPECT_FALSE(gm()->IsMap());
}

TEST_F(MapTest, TheFloorTakesNoTapWhileTheMapIsShownAndTakesThemAgainAfterIt) {
    ASSERT_TRUE(TableCollidersOn());
    OpenAndWait();
    EXPECT_FALSE(TableCollidersOn());
    gm()->CloseMap();
    Seconds(1.1f);
    ASSERT_FALSE(gm()->IsMap());
    EXPECT_FALSE(TableCollidersOn());  // not while the clouds part
    // Four seconds after CloseMap in all. The colliders come back some time after the map has
    // gone, not at the same moment.
    Seconds(2.9f);
    EXPECT_TRUE(TableCollidersOn());
}

TEST_F(MapTest, AnOpenPopupKeepsTheFloorOffAfterTheMapCloses) {
    OpenAndWait();
    gm()->CloseMap();
    Seconds(1.1f);
    // Opened in the gap where the map is gone but the colliders are still off. The wait after it
    // ends 4.6 seconds after closing, later than the 4 seconds by which the test above sees them
    // on again, so it is the popup that holds them off.
    PopUpManager::Open(PopUpManager::PopUpType::settings);
    Seconds(3.5f);
    EXPECT_FALSE(TableCollidersOn());
}

TEST_F(MapTest, TheBackKeyLeavesTheMapButFirstClosesAPopup) {
    OpenAndWait();
    PopUpManager::Open(PopUpManager::PopUpType::settings);
    Frames(1);
    engine::Input::QueueBackKey();
    // Long enough for the popup to close, and also for a map closing to show if the same key press
    // had started one.
    Seconds(2);
    EXPECT_TRUE(gm()->IsMap());
    EXPECT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
    engine::Input::QueueBackKey();
    Frames(1);
    EXPECT_TRUE(gm()->IsMapLoading());
    Seconds(1.1f);
    EXPECT_FALSE(gm()->IsMap());
    engine::Input::QueueBackKey();  // in the café the back key does not open the map again
    Seconds(2);
    EXPECT_FALSE(gm()->IsMap());
}

TEST_F(MapTest, TheTownListShowsEnterForUnlockedTownsAndBuyOnlyWhenOneBalanceIsEnough) {
    // The arguments are the unlocked flag, the level and the town: town 2 is unlocked at level 1.
    GameProgress::SetUnlockedLevel(true, 1, 2);
    gm()->AddGems(GemPrice(1));  // exactly town 1's gem price: enough
    OpenAndWait();
    ASSERT_EQ(List()->transform().childCount(), 7);
    struct Case {
        int town;
        int shown;
        bool white;
    };
    // Towns 0 and 2 are unlocked and show enter with a white name. Town 1 can just be paid for and
    // shows buy. Town 6 is out of reach and shows the locked button. A name is white only for an
    // unlocked town, so being able to pay does not change it.
    for (Case c : {Case{0, 0, true}, Case{2, 0, true}, Case{1, 2, false}, Case{6, 1, false}}) {
        SCOPED_TRACE(c.town);
        EXPECT_EQ(Shown(c.town), c.shown);
        auto* name = Entry(c.town)->GetComponentInChildren<engine::ui::Text>(true);
        EXPECT_EQ(name->text, gm()->WorldsManager()->GetWorld(c.town)->WorldName());
        EXPECT_EQ(name->color == engine::Color::White(), c.white);
    }
    // An unlocked town shows its own minute of profit, followed by a blank.
    auto* enter = Entry(2)->GetComponentsInChildren<engine::ui::Button>(true)[0];
    EXPECT_EQ(enter->gameObject()->GetComponentInChildren<engine::ui::Text>(true)->text,
              std::to_string(gm()->CalculateProfit(60, false, 2)) + " ");
    // Guards the comparison above, which would also hold if both sides were zero.
    EXPECT_GT(gm()->CalculateProfit(60, false, 2), 0);
    // Reopening rebuilds the list rather than adding to it.
    gm()->ReloadMapData();
    Frames(1);
    EXPECT_EQ(List()->transform().childCount(), 7);
}

// A town's profit and price are in its own currency, and its entry shows that town's coin.
TEST_F(MapTest, EachTownsFiguresCarryItsOwnCoin) {
    OpenAndWait();
    for (int town = 0; town < 7; ++town) {
        SCOPED_TRACE(town);
        const std::string coin = gm()->WorldsManager()->GetWorld(town)->Coin2d();
        const auto buttons = Entry(town)->GetComponentsInChildren<engine::ui::Button>(true);
        // Only enter and buy carry figures with a coin, so the locked button at position 1 is left
        // out. The lookup works on inactive buttons too, so each town is checked on both.
        for (int b : {0, 2})
            EXPECT_EQ(
                buttons[b]->transform().Find("Icon")->gameObject()->GetComponent<engine::ui::Image>()->sprite,
                coin);
    }
}

TEST_F(MapTest, BuyingATownWithTooFewGemsOpensNoFundsWithTheMissingGemsAndChangesNothing) {
    const int price = GemPrice(1);
    // Keeps the next line from adding a negative amount. The test also counts on a balance that
    // starts at zero: with price - 1 gems the shortfall is exactly 1.
    ASSERT_GT(price, 0);
    gm()->AddGems(price - 1);
    OpenAndWait();
    gm()->ChooseTown(1);
    EXPECT_TRUE(PopUpManager::IsPopUpOpened(PopUpManager::PopUpType::noFunds));
    auto* noFunds =
        dynamic_cast<NoFundsPopUp*>(PopUpManager::GetPopUpWidget(PopUpManager::PopUpType::noFunds));
    ASSERT_NE(noFunds, nullptr);
    EXPECT_EQ(noFunds->resourceType(), NoFundsPopUp::ResourceType::GEMS);
    EXPECT_EQ(noFunds->amount(), 1);
    EXPECT_EQ(gm()->GemsAmount(), price - 1);
    EXPECT_FALSE(GameProgress::GetIsUnlockedLevelOnIndex(1));
    EXPECT_EQ(GameStatistics::Get(Achievement::Type::BoughtCafeterias), 0);
    // A real switch is over in little more than a second, so five seconds would reveal one that
    // had been started by mistake.
    Seconds(5);
    EXPECT_EQ(GameProgress::CurrentCafe(), 0);
}

// The no-funds screen and the shop hide the HUD's counters; on the map they stay hidden, and back in
// the café they show again.
TEST_F(MapTest, TheCountersHiddenByScreensOnTheMapShowAgainInTheCafe) {
    engine::GameObject* counters = PopUpManager::LeftCounters();
    ASSERT_NE(counters, nullptr);
    OpenAndWait();
    gm()->ChooseTown(1);
    ASSERT_TRUE(PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::noFunds));
    dynamic_cast<NoFundsPopUp*>(PopUpManager::GetPopUpWidget(PopUpManager::PopUpType::noFunds))->GoToShop();
    ASSERT_TRUE(PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::shop));
    EXPECT_FALSE(counters->activeSelf());
    // One Close has to leave no popup open, so the no-funds screen must not be waiting beneath the
    // shop.
    PopUpManager::Close();
    Seconds(1);
    ASSERT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
    EXPECT_FALSE(counters->activeSelf()) << "on the map";
    gm()->CloseMap();
    Seconds(4);
    ASSERT_FALSE(gm()->IsMap());
    EXPECT_TRUE(counters->activeSelf());
}

TEST_F(MapTest, BuyingATownWithEnoughGemsUnlocksItAndSwitchesToIt) {
    const int price = GemPrice(1);
    // The 7 spare gems make the charge visible: exactly the price must go, leaving 7.
    gm()->AddGems(price + 7);
    OpenAndWait();
    engine::GameObject* lock = engine::GameObject::Find("Map UI/NextTown/Lock");
    ASSERT_NE(lock, nullptr);
    gm()->ChooseTown(1);
    // Payment, unlocking, starting levels and the statistic are all checked before a frame runs,
    // so the purchase is complete at once and only the change of café waits.
    EXPECT_EQ(gm()->GemsAmount(), 7);
    EXPECT_TRUE(GameProgress::GetIsUnlockedLevelOnIndex(1));
    EXPECT_EQ(GameProgress::GetSeatsLvl(1), 1);
    EXPECT_EQ(GameProgress::GetGeneratorLvl(1), 1);
    EXPECT_EQ(GameStatistics::Get(Achievement::Type::BoughtCafeterias), 1);
    EXPECT_FALSE(lock->activeSelf());  // the next-town button shows the town bought
    // The handle turns false once the manager it points to is destroyed, which shows the moment of
    // the switch: after 0.9 seconds but by 1.2.
    engine::Handle<GameManager> old(gm());
    Seconds(0.9f);
    EXPECT_TRUE(old);  // the switch waits for the clouds to cover the screen
    Seconds(0.3f);
    EXPECT_FALSE(old);
    ASSERT_NE(gm(), nullptr);
    EXPECT_EQ(GameManager::CurrentWorld(), 1);
    EXPECT_EQ(GameProgress::CurrentCafe(), 1);
    // This key holds the town's index plus one: 2 for town 1 here, and 3 for town 2 in the next
    // test.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameProgress::CurrentFinishedOnSceneKey), 2);
}

TEST_F(MapTest, ASwitchStoresTheExitAndTheTownAndKeepsTheLikesEarnedBeforeIt) {
    GameProgress::SetUnlockedLevel(true, 3, 2);
    GameManager::fameExp() += 40;  // likes earned since the last pause
    // fameExp is reached through the class and not through one manager, so it can be compared
    // after the manager has been replaced.
    const float likes = GameManager::fameExp();
    clock_->Advance(engine::TimeSpan::FromMinutes(5));
    // Read after the clock has moved on five minutes, so an exit time left over from start-up
    // would not match the stored text.
    const engine::DateTime leaving = engine::DateTimeNow();
    OpenAndWait();
    SaveShot("map.png");
    gm()->PickTown(2);  // the town's entry: its city card enters an unlocked town
    Seconds(1.2f);
    ASSERT_NE(gm(), nullptr);
    // Stored for the town left.
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(GameProgress::DateTimeExitCafeKey) + "0"),
              leaving.ToBinaryText());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameProgress::CurrentFinishedOnSceneKey), 3);
    EXPECT_EQ(GameProgress::CurrentCafe(), 2);
    EXPECT_EQ(GameManager::CurrentWorld(), 2);
    EXPECT_FLOAT_EQ(GameManager::fameExp(), likes);
    EXPECT_EQ(engine::Time::timeScale(), 2);  // the new café's seating fast-forward
    Seconds(5);
    EXPECT_FALSE(gm()->IsMap());
    EXPECT_EQ(GameProgress::GetSeatsLvl(2), 3);  // the town's own progress, not the first town's
    SaveShot("second_town.png");
}

// On the map the café's cog is away. The next-town button enters the next town once it is bought;
// while it is locked, a tap charges nothing (the button shows a money price, the town costs gems).
TEST_F(MapTest, OnTheMapTheCogHidesAndTheNextTownButtonEntersOnlyABoughtTown) {
    auto* cog = engine::GameObject::Find("SettingsButton/SafeArea/CogHolder");
    ASSERT_TRUE(cog && cog->activeInHierarchy());
    // Enough gems for town 1, so a tap that did try to buy would succeed and show up in the
    // balance and the current café.
    gm()->AddGems(GemPrice(1) + 10);
    OpenAndWait();
    EXPECT_FALSE(cog->activeInHierarchy());
    // The next town's price is out of reach: its button wears the veil.
    EXPECT_TRUE(engine::GameObject::Find("Map UI/NextTown/Inactive")->activeSelf());
    const int gems = gm()->GemsAmount();
    auto* next = engine::GameObject::Find("Map UI/NextTown")->GetComponent<engine::ui::Button>();
    ASSERT_TRUE(next);
    next->onClick.Invoke();
    Seconds(5);
    EXPECT_EQ(GameProgress::CurrentCafe(), 0);
    EXPECT_EQ(gm()->GemsAmount(), gems);
    EXPECT_TRUE(gm()->IsMap());

    // Unlocks the town directly in the stored progress, with no payment and with the map still
    // open. The same button must now enter it, so the choice follows the progress at the time of
    // the tap.
    GameProgress::SetUnlockedLevel(true, 1, 1);
    engine::GameObject::Find("Map UI/NextTown")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Seconds(5);
    ASSERT_NE(gm(), nullptr);
    EXPECT_EQ(GameProgress::CurrentCafe(), 1);
    EXPECT_EQ(gm()->GemsAmount(), gems);
    EXPECT_FALSE(gm()->IsMap());
    // Looked up again because the switch has rebuilt the café, and the pointer taken at the start
    // belonged to the old one.
    EXPECT_TRUE(engine::GameObject::Find("SettingsButton/SafeArea/CogHolder")->activeInHierarchy());
}

TEST_F(MapTest, ChoosingAnIndexOutsideTheTownsDoesNothing) {
    OpenAndWait();
    // Valid towns are 0 to 6, so these are one below, one past the end and one far beyond. Both
    // ways of choosing a town must turn them down.
    for (int index : {-1, 7, 100}) {
        gm()->ChooseTown(index);
        gm()->PickTown(index);
    }
    Seconds(5);
    EXPECT_EQ(GameProgress::CurrentCafe(), 0);
    EXPECT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
}

TEST_F(MapTest, CloudsDriftTheirWayAndCirclersTurnFiftyDegreesASecond) {
    OpenAndWait();
    auto* cloud = engine::GameObject::Find("Map UI/CloudBand0/Cloud")->GetComponent<MovingCloud>();
    auto* orbit = engine::GameObject::Find("Map/Globe/PlaneOrbit")->GetComponent<MovingObjectAroundEarth>();
    orbit->Speed_ = 5;
    const float x0 = cloud->transform().localPosition().x;
    const glm::quat r0 = orbit->transform().localRotation();
    // Sixty frames are one second, so the distance drifted equals the speed times the side, and
    // the turn is the rate per second.
    Frames(60);
    EXPECT_NEAR(cloud->transform().localPosition().x - x0, cloud->Speed_ * cloud->LastSide_, 0.5f);
    // The rotation relative to the start, so the orbit's pose at the first reading does not
    // matter. The angle comes in radians and is turned into degrees; it tells how far the object
    // turned, not about which axis.
    const glm::quat turn = glm::inverse(r0) * orbit->transform().localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 50, 0.5f);
}

TEST(ChangeShopButtonTest, PriceInShortFormAndTheBoughtLook) {
    // Only the button and its parts: no scene is needed.
    engine::Engine engine(engine::EngineOptions{CAFE_CONTENT_DIR});
    auto* go = engine::GameObject::Create("Next");
    auto* button = go->AddComponent<ChangeShopButton>();
    auto part = [&](const char* name) {
        auto* o = engine::GameObject::Create(name);
        o->transform().SetParent(&go->transform());
        return o;
    };
    button->LockImage_ = part("Lock")->AddComponent<engine::ui::Image>();
    auto* arrow = part("Arrow");
    button->ArrowImage_ = arrow->AddComponent<engine::ui::Image>();
    // Starts switched off so that the check at the end proves EnableButton turned it on. Lock and
    // price start on for the opposite reason.
    arrow->SetActive(false);
    button->PriceText_ = part("Price")->AddComponent<engine::ui::Text>();
    button->SetPrice(25000);
    EXPECT_EQ(button->PriceText_->text, "25K");
    button->SetInactive();  // without an inactive image: nothing to show
    button->EnableButton();
    EXPECT_FALSE(button->LockImage_->gameObject()->activeSelf());
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_FALSE(button->PriceText_->gameObject()->activeSelf());
}

}  // namespace
