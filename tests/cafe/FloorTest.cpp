#include <algorithm>

#include "cafe/CoffeeBar.h"
#include "cafe/CoffeeCustomer.h"
#include "cafe/CoffeeDecoration.h"
#include "cafe/CoffeeGenerator.h"
#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeTable.h"
#include "cafe/CoffeeWaitress.h"
#include "cafe/SpawnerScript.h"
#include "cafe/SplineWalker.h"
#include "cafe/UpgradeAsset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "foundation/PoolController.h"
#include "tests/cafe/CafeFixture.h"
#include "tests/cafe/GameManagerTestAccess.h"
#include "tests/support/Harness.h"

using namespace Hollowbean;
using State = CoffeeCustomer::State;

namespace {

// The shipped café floor with saved levels, its spawner stopped so that tests send customers in.
class FloorTest : public CafeTest {
  protected:
    void Open(int seats, int waitressLvl = 0, int generatorLvl = 0) {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        GameProgress::SetSeatsLvl(seats);
        GameProgress::SetWaitressLvl(waitressLvl);
        GameProgress::SetGeneratorLvl(generatorLvl);
        LoadCafe();
        gm()->CurrentSpawner()->set_enabled(false);
        Frames(1);
        GameManagerTestAccess::EndSeating(gm());  // the start-up seating would rush the walks
    }
    CoffeeShop* shop() const { return gm()->CurrentCoffeeShop(); }
    CoffeeBar* bar() const { return shop()->CoffeeBar(); }
    CoffeeGenerator* machine() const { return gm()->CoffeeGenerator(); }
    CoffeeTable* table(int i) const { return shop()->CoffeeTables_[i].get(); }
    // Stops brewing and puts `cups` on the counter, as if no batch had ever finished.
    void Counter(int cups) {
        machine()->currentCoffeeTimeToMake_ = 1e6f;
        machine()->nextCoffeeTimer_ = 0;
        machine()->coffeesWaiting_ = cups;
        machine()->lastOverflowTS_ = -1;
    }
    CoffeeCustomer* Spawn() {
        const int before = gm()->OrderAmount();
        gm()->SpawnNewCustomer();
        EXPECT_EQ(gm()->OrderAmount(), before + 1);
        return gm()->CustomerQueue().back().get();
    }
    int FramesUntil(const std::function<bool()>& done, int limit = 5000) {
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (done()) return n;
        }
        return -1;
    }
    float now() const { return engine::Time::time(); }
};

TEST_F(FloorTest, TheSavedSeatLevelFillsEachTableBeforeTheNextOpens) {
    Open(3);
    EXPECT_EQ(shop()->AvailableTables(), 2);
    EXPECT_EQ(shop()->AvailableSeats(), 3);
    EXPECT_EQ(table(0)->CurrentLevel(), 2);
    EXPECT_EQ(table(1)->CurrentLevel(), 1);
    EXPECT_TRUE(table(1)->gameObject()->activeSelf());
    EXPECT_FALSE(table(2)->gameObject()->activeSelf());
    EXPECT_TRUE(table(1)->TableSpaces()[0]->IsEnabled());
    EXPECT_FALSE(table(1)->TableSpaces()[1]->IsEnabled());
    // Both opened tables lowered the longest spawn interval (5 s authored).
    EXPECT_FLOAT_EQ(gm()->CurrentSpawner()->RandomMax_, 5 - 2 * 0.25f);
    // Pool copies woke only when taken: nobody booked a seat or queued at load.
    EXPECT_EQ(gm()->OrderAmount(), 0);
    EXPECT_EQ(table(0)->CurrentAvailableSpace(), 2);
}

TEST_F(FloorTest, ASavedSeatLevelAboveTheCafesSeatsIsCutAndSavedBack) {
    Open(99);
    EXPECT_EQ(shop()->AvailableSeats(), 24);
    EXPECT_EQ(GameProgress::GetSeatsLvl(), 24);
    EXPECT_EQ(shop()->AvailableTables(), 12);
}

TEST_F(FloorTest, WithNoSeatNobodyComesOutButTheSpawnerKeepsDrawing) {
    Open(0);
    SpawnerScript* spawner = gm()->CurrentSpawner();
    spawner->set_enabled(true);
    Frames(1);  // its first frame draws the first interval
    spawner->spawnTimer_ = 0;
    spawner->timeToNextSpawn_ = 0.5f;
    Frames(40);
    EXPECT_EQ(gm()->OrderAmount(), 0);
    EXPECT_LT(spawner->spawnTimer_, 0.2f);  // the interval was passed and a new one drawn
    EXPECT_GE(spawner->timeToNextSpawn_, spawner->RandomMin_);
}

TEST_F(FloorTest, AVisitBooksASeatIsServedDrinksAndFreesTheSeatWhileWalkingOut) {
    Open(1);
    Counter(1);
    TableSpace* seat = table(0)->TableSpaces()[0].get();
    seat->Hoker_ = engine::GameObject::Create("stool");  // the shipped seats have none
    seat->set_IsEnabled(true);
    EXPECT_TRUE(seat->Hoker()->activeSelf());
    CoffeeCustomer* c = Spawn();
    EXPECT_EQ(c->CurrentState, State::WalkingToTable);
    EXPECT_EQ(seat->Client(), c);
    EXPECT_EQ(table(0)->CurrentAvailableSpace(), 0);
    EXPECT_EQ(gm()->CurrentCoffeeShop()->GetFreeTable(), nullptr);
    // Walking in takes the shop's 5 s; seated, the customer is served by the only waitress.
    const int in = FramesUntil([&] { return c->CurrentState == State::WaitingForCoffee; });
    EXPECT_NEAR(in / 60.0, 5, 0.05);
    EXPECT_FALSE(seat->Hoker()->activeSelf());
    // Attempts made while it walked restart the one-cup gap of 1 s.
    EXPECT_LE(FramesUntil([&] { return gm()->OrderAmount() == 0; }), 61);
    CoffeeWaitress* w = bar()->Waitresses()[0].get();
    EXPECT_TRUE(w->IsBusy());
    EXPECT_TRUE(w->CoffeCup_->activeSelf());
    const int walk = FramesUntil([&] { return c->CurrentState == State::Drinking; });
    EXPECT_NEAR(walk / 60.0, 5, 0.05);
    EXPECT_FALSE(w->CoffeCup_->activeSelf());
    auto* cup = seat->CupPosition()->GetComponentInChildren<CoffeeDecoration>();
    ASSERT_NE(cup, nullptr);
    Frames(95);  // the cup at the seat goes back to its pool after 1.5 s
    EXPECT_FALSE(cup->gameObject()->activeSelf());
    FramesUntil([&] { return c->CurrentState == State::WalkingToExit; });
    EXPECT_EQ(gm()->CustomersServed(), 1);
    EXPECT_EQ(seat->Client(), nullptr);
    EXPECT_EQ(table(0)->CurrentAvailableSpace(), 1);
    EXPECT_TRUE(seat->Hoker()->activeSelf());
    // A newcomer books the seat while the first one is still on its road out.
    CoffeeCustomer* next = Spawn();
    EXPECT_NE(next, c);
    EXPECT_EQ(seat->Client(), next);
    EXPECT_EQ(next->OccupiedSpace()->RoadToTable(), c->OccupiedSpace()->RoadToTable());
    FramesUntil([&] { return !c->gameObject()->activeSelf(); });
    EXPECT_EQ(c->CurrentState, State::NotCreated);
    EXPECT_TRUE(shop()->leavingCustomers_.empty());
    EXPECT_EQ(std::count_if(CoffeeCustomer::CUSTOMERS().begin(), CoffeeCustomer::CUSTOMERS().end(),
                            [&](auto& h) { return h.get() == c; }),
              1);
}

TEST_F(FloorTest, DispatchGapsShrinkWithReadyCupsAndWaitAfterABatchInGameTime) {
    Open(24, 6);  // four waitresses
    struct Case {
        int cups;
        float sinceOrder;     // game time since the last attempt, at the next frame
        float sinceOverflow;  // since the last batch; negative: none
        float timeModifier;
        bool dispatched;
    };
    const Case cases[] = {
        {1, 0.98f, -1, 1, false},    {1, 1.02f, -1, 1, true},     // 1 s with one cup
        {4, 0.24f, -1, 1, false},    {4, 0.26f, -1, 1, true},     // 0.25 s with four
        {4, 5, 0.09f, 1, false},     {4, 5, 0.11f, 1, true},      // none for 0.1 s after a batch
        {1, 0.98f, -1, 0.5f, false}, {1, 1.02f, -1, 0.5f, true},  // a faster floor keeps the gaps
        {0, 5, -1, 1, false},
    };
    const float frame = 1.0f / 60;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.cups << " cups, " << k.sinceOrder << " s, " << k.sinceOverflow);
        if (!gm()->GetNextCustomer()) {  // a seated customer at the head of the queue
            Counter(0);
            Spawn();
            FramesUntil([&] { return gm()->GetNextCustomer() != nullptr; });
        }
        GameManagerTestAccess::SetTimeModifier(gm(), k.timeModifier);
        Counter(k.cups);
        bar()->lastOrderTS_ = now() + frame - k.sinceOrder;
        if (k.sinceOverflow >= 0) machine()->lastOverflowTS_ = now() + frame - k.sinceOverflow;
        const int queued = gm()->OrderAmount();
        Frames(1);
        EXPECT_EQ(gm()->OrderAmount(), queued - (k.dispatched ? 1 : 0));
        EXPECT_EQ(machine()->CoffeesWaiting(), k.cups - (k.dispatched ? 1 : 0));
    }
}

TEST_F(FloorTest, AVipHeadStillWalkingBlocksEveryoneBehindIt) {
    Open(2, 2);  // two waitresses
    gm()->CreateVIP(1);
    CoffeeCustomer* vip = Spawn();
    CoffeeCustomer* normal = Spawn();
    EXPECT_TRUE(vip->IsVip);
    EXPECT_TRUE(vip->VipModel_->activeSelf());
    EXPECT_FALSE(vip->NormalModel_->activeSelf());
    EXPECT_FALSE(normal->IsVip);
    FramesUntil([&] { return normal->IsWaitingForCoffee(); });
    Counter(2);
    Frames(120);
    EXPECT_EQ(gm()->OrderAmount(), 2);  // nobody served while the head walks
    EXPECT_EQ(machine()->CoffeesWaiting(), 2);
    EXPECT_NEAR(bar()->lastOrderTS_, now(), 0.6f);  // every attempt restarts the gap
    // Three times slower: the VIP sits after 15 s and is served first.
    const float sat = now() + FramesUntil([&] { return vip->IsWaitingForCoffee(); }) / 60.0f;
    EXPECT_NEAR(sat, 15 + 1.0f / 60, 0.1f);
    EXPECT_LE(FramesUntil([&] { return gm()->OrderAmount() == 1; }), 31);  // two cups: 0.5 s gaps
    EXPECT_EQ(gm()->CustomerQueue()[0].get(), normal);
    // With one cup left the next one goes out a second after the last attempt.
    const int gap = FramesUntil([&] { return gm()->OrderAmount() == 0; });
    EXPECT_NEAR(gap / 60.0, 1, 0.05);
    // The VIP keeps its model on the way out.
    FramesUntil([&] { return vip->CurrentState == State::WalkingToExit; });
    EXPECT_TRUE(vip->VipModel_->activeSelf());
}

TEST_F(FloorTest, TheCounterCapsBatchesAndLocksWhenABatchEndsOnAFullCounter) {
    Open(0);
    CoffeeGeneratorUpgrade level;
    level.CoffeeMadePerOverflow_ = 2;
    level.NumberOfAvailableCoffee_ = 4;
    machine()->UpgradeGenerator(&level, 3);
    Frames(1);
    EXPECT_EQ(machine()->ReadyCoffeeImages().size(), 4u);  // the new slots join a frame later
    const float brew = machine()->CoffeeTimeToMake();
    EXPECT_FLOAT_EQ(brew, 20);  // 4 × the shop's waitress walk
    machine()->coffeesWaiting_ = 3;
    machine()->nextCoffeeTimer_ = brew - 0.001f;
    Frames(1);
    EXPECT_EQ(machine()->CoffeesWaiting(), 4);  // one cup lost
    EXPECT_FALSE(machine()->MakingLocked());
    EXPECT_EQ(machine()->ReadyCoffeeImages()[3]->animator_->GetBool("isFull"), true);
    // The next batch finds the counter full: discarded, and the machine stops.
    FramesUntil([&] { return machine()->MakingLocked(); });
    EXPECT_EQ(machine()->CoffeesWaiting(), 4);
    EXPECT_FLOAT_EQ(machine()->nextCoffeeTimer_, 0);
    Frames(600);
    EXPECT_FLOAT_EQ(machine()->nextCoffeeTimer_, 0);
    // A cup taken unlocks it; the next batch needs a whole brew time.
    machine()->RemoveReadyCoffee();
    EXPECT_FALSE(machine()->ReadyCoffeeImages()[3]->animator_->GetBool("isFull"));
    const int n = FramesUntil([&] { return machine()->CoffeesWaiting() == 4; });
    EXPECT_NEAR(n / 60.0, brew, 0.05);
}

TEST_F(FloorTest, AHalfTimeModifierHalvesBrewAndWalkTimes) {
    Open(1);
    GameManagerTestAccess::SetTimeModifier(gm(), 0.5f);
    Counter(0);
    machine()->currentCoffeeTimeToMake_ = 20;
    const int brew = FramesUntil([&] { return machine()->CoffeesWaiting() == 1; });
    EXPECT_NEAR(brew / 60.0, 10, 0.05);
    CoffeeCustomer* c = Spawn();
    const int in = FramesUntil([&] { return c->IsWaitingForCoffee(); });
    EXPECT_NEAR(in / 60.0, 2.5, 0.05);
    FramesUntil([&] { return gm()->OrderAmount() == 0; });
    const int served = FramesUntil([&] { return c->CurrentState == State::Drinking; });
    EXPECT_NEAR(served / 60.0, 2.5, 0.1);
}

TEST_F(FloorTest, AFlyingPickupKeepsItsPaceOnAFasterFloor) {
    Open(0);
    GameManagerTestAccess::SetTimeModifier(gm(), 0.5f);
    auto* road = engine::GameObject::Create("flight")->AddComponent<engine::PathSpline>();
    auto* pickup = engine::GameObject::Create("pickup")->AddComponent<BoostWalker>();
    pickup->spline_ = road;
    pickup->duration = 5;
    pickup->set_Moving(true);
    pickup->ChangeDirection(true);
    const int n = FramesUntil([&] { return !pickup->Moving(); });
    EXPECT_NEAR(n / 60.0, 5, 0.05);
}

TEST_F(FloorTest, AWaitressBackInTheFrameOfADispatchWaitsForTheNextFrame) {
    Open(2);  // one waitress
    CoffeeCustomer* first = Spawn();
    Spawn();
    FramesUntil([&] { return first->CurrentState == State::Drinking; });
    Counter(2);
    CoffeeWaitress* w = bar()->Waitresses()[0].get();
    ASSERT_TRUE(w->IsBusy());
    w->SplineWalker_->progress = 0.001f;  // she passes the bar end of her road in the next frame
    Frames(1);
    EXPECT_FALSE(w->IsBusy());
    EXPECT_EQ(gm()->OrderAmount(), 1);  // not yet available in that frame
    EXPECT_EQ(bar()->AvailableWaitresses(), 1);
    Frames(1);
    EXPECT_EQ(gm()->OrderAmount(), 0);
    EXPECT_TRUE(w->IsBusy());
}

TEST_F(FloorTest, AnIdleWaitressGetsBoredAfterHerFloorTimeAndTheBubbleGoesWhenSheIsSentOut) {
    Open(2);  // one waitress
    GameManagerTestAccess::SetTimeModifier(gm(), 0.5f);
    Counter(0);
    CoffeeWaitress* w = bar()->Waitresses()[0].get();
    w->StartBoredMessageDelay();
    const int bored = FramesUntil([&] { return w->BoredMessage_->isPlaying(); });
    EXPECT_NEAR(bored / 60.0, 2.5, 0.05);  // 5 s of floor time at double speed
    CoffeeCustomer* c = Spawn();
    FramesUntil([&] { return c->IsWaitingForCoffee(); });
    Counter(1);
    FramesUntil([&] { return w->IsBusy(); });
    EXPECT_FALSE(w->BoredMessage_->isPlaying());
    // Back at the bar the wait starts over from nothing.
    FramesUntil([&] { return !w->IsBusy(); });
    EXPECT_FALSE(w->BoredMessage_->isPlaying());
    const int again = FramesUntil([&] { return w->BoredMessage_->isPlaying(); });
    EXPECT_NEAR(again / 60.0, 2.5, 0.05);
}

TEST_F(FloorTest, ATableWithoutAFreeSeatSendsTheCustomerBackToThePool) {
    Open(1);
    CoffeeCustomer* c = Spawn();
    // A second customer told the table has room although its only seat is taken.
    table(0)->currentAvailableSpace_ = 1;
    auto* other = dynamic_cast<CoffeeCustomer*>(
        shop()->PoolingController()->GetObject(GameManager::CUSTOMER_POOLING_ID));
    ASSERT_NE(other, nullptr);
    other->gameObject()->SetActive(true);  // its own draw finds table 0
    EXPECT_TRUE(LogHas("There should be space, something went wrong"));
    EXPECT_FALSE(other->gameObject()->activeSelf());
    EXPECT_EQ(other->CurrentState, State::NotCreated);
    EXPECT_EQ(gm()->OrderAmount(), 1);
    EXPECT_EQ(table(0)->TableSpaces()[0]->Client(), c);
}

TEST_F(FloorTest, AWaitressHiredDuringTheOnboardingWalksAtFullLengthEvenBeforeSheIsShown) {
    Open(1);
    GameProgress::SetTutorialFinished(false);
    const WaitressUpgrade* two = gm()->WorldsManager()->GetWorldData(-1, -1)->WaitressUpgrades()[2].get();
    ASSERT_EQ(two->WaitressAmount(), 2);
    bar()->UpgradeTheWaitress(two, 2);
    ASSERT_EQ(bar()->Waitresses().size(), 2u);
    CoffeeWaitress* w = bar()->Waitresses().back().get();
    EXPECT_FALSE(w->gameObject()->activeSelf());  // shown after the onboarding's pause
    EXPECT_FLOAT_EQ(w->WalkingToTime_, 5);
    EXPECT_FLOAT_EQ(w->WalkingBackTime_, 5);
    EXPECT_EQ(bar()->AvailableWaitresses(), 2);  // counted idle at once
    Frames(45);
    EXPECT_TRUE(w->gameObject()->activeSelf());
}

}  // namespace

namespace {

TEST(DepthScaleTest, FiguresGrowTowardsTheCameraWithinTheirRange) {
    struct Case {
        float z, minimum, maximum, begin, end, scale;
    };
    const Case cases[] = {
        {9, 0.8f, 1, 9, 5.5f, 0.8f},     {12, 0.8f, 1, 9, 5.5f, 0.8f},
        {7.25f, 0.8f, 1, 9, 5.5f, 0.9f}, {5.5f, 0.8f, 1, 9, 5.5f, 1},
        {0, 0.8f, 1, 9, 5.5f, 1},  // a customer's defaults
        {-3.5f, 1, 1.3f, -3.5f, -7, 1},  {-5.25f, 1, 1.3f, -3.5f, -7, 1.15f},
        {-9, 1, 1.3f, -3.5f, -7, 1.3f},  {0, 1, 1.3f, -3.5f, -7, 1},  // a waitress's defaults
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DepthScale(c.z, c.minimum, c.maximum, c.begin, c.end), c.scale, 1e-5f) << c.z;
}

class SpawnerTest : public testing_support::EngineTest {
  protected:
    SpawnerTest() { MakeEngine(); }
};

TEST_F(SpawnerTest, WithRandomOffTheFirstIntervalIsAuthoredAndEveryLaterOneIsThreeSeconds) {
    auto* s = engine::GameObject::Create("spawner")->AddComponent<SpawnerScript>();
    s->isRandomOn = false;
    s->timeToNextSpawn_ = 0.5f;
    Frames(31);  // the first interval passes (equality spawns)
    EXPECT_FLOAT_EQ(s->timeToNextSpawn_, 3);
    EXPECT_LT(s->spawnTimer_, 0.05f);
    s->BoostTime(2.9f);
    Frames(7);
    EXPECT_LT(s->spawnTimer_, 0.05f);  // the boost brought the next one forward
}

TEST_F(SpawnerTest, OpenedTablesShortenTheLongestIntervalDownToTheShortest) {
    auto* s = engine::GameObject::Create("spawner")->AddComponent<SpawnerScript>();
    s->RandomMin_ = 2;
    s->RandomMax_ = 3;
    s->ChangeSpawnRateMax(0.75f);
    EXPECT_FLOAT_EQ(s->RandomMax_, 2.25f);
    s->ChangeSpawnRateMax(0.75f);
    EXPECT_FLOAT_EQ(s->RandomMax_, 2);
    EXPECT_FLOAT_EQ(GameProgress::GetCustomerSpawnRate(), 2);
    Frames(1);  // the first frame draws between the bounds, now both 2
    EXPECT_FLOAT_EQ(s->timeToNextSpawn_, 2);
}

TEST_F(FloorTest, TheBoredBubbleShowsAfterItsFloorTimeAndStaysUntilTheCupArrives) {
    Open(2);
    GameManagerTestAccess::SetTimeModifier(gm(), 0.5f);
    Counter(0);
    CoffeeCustomer* c = Spawn();
    FramesUntil([&] { return c->IsWaitingForCoffee(); });
    const int bored = FramesUntil([&] { return c->BoredMessage_->isPlaying(); });
    EXPECT_NEAR(bored / 60.0, 7.5, 0.05);  // 15 s of floor time at double speed
    Counter(1);
    FramesUntil([&] { return c->CurrentState == State::Drinking; });
    EXPECT_FALSE(c->BoredMessage_->isPlaying());
    // Served before its time: the bubble never shows.
    GameManagerTestAccess::SetTimeModifier(gm(), 1);
    CoffeeCustomer* quick = Spawn();
    Counter(1);
    FramesUntil([&] { return quick->CurrentState == State::Drinking; });
    Frames(60 * 16);
    EXPECT_FALSE(quick->BoredMessage_->isPlaying());
}

}  // namespace

#include "engine/input/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/FadingAction.h"

namespace {

bool TableCollidersOn(CoffeeShop* shop, bool on) {
    for (const auto& t : shop->CoffeeTables_)
        if (t->gameObject()->GetComponent<engine::BoxCollider>()->enabled() != on) return false;
    return true;
}

// The editor's switches of the floor's taps: the block flag, the entry fade's event, the VIP figure.
TEST_F(FloorTest, TheFloorsTapSwitchesReachEveryTableAndTheVipFigure) {
    Open(4);
    ASSERT_TRUE(TableCollidersOn(shop(), true));
    shop()->BlockColliders = 0;
    shop()->UpdateTableColliders();
    EXPECT_TRUE(TableCollidersOn(shop(), false));
    shop()->BlockColliders = 1;
    shop()->UpdateTableColliders();
    EXPECT_TRUE(TableCollidersOn(shop(), true));
    cafe_test::Find("Entry Fade/Cover")
        ->GetComponent<FadingBackGroundAnimationEvents>()
        ->EVT_TurnOffTableColliders();
    EXPECT_TRUE(TableCollidersOn(shop(), false));

    auto* vip = engine::GameObject::Create("Vip")->AddComponent<engine::BoxCollider>();
    shop()->VipCollider_ = vip;
    shop()->SetVipCollider(false);
    EXPECT_FALSE(vip->enabled());
    shop()->SetVipCollider(true);
    EXPECT_TRUE(vip->enabled());
}

// The highlight tints the table's art; taking it away also resets the art's parent scale.
TEST_F(FloorTest, AHighlightedTableIsTintedAndItsRemovalRestoresTheLook) {
    Open(4);
    CoffeeTable* t = table(0);
    auto* art = engine::GameObject::Create("Art");
    auto* holder = engine::GameObject::Create("Holder");
    art->transform().SetParent(&holder->transform());
    t->Model_ = art->AddComponent<engine::SpriteRenderer>();
    t->HighlightTable(true);
    EXPECT_TRUE(t->Highlighted());
    EXPECT_NE(t->Model_->color, engine::Color::White());
    holder->transform().set_localScale(glm::vec3(1.2f));
    t->HighlightTable(false);
    EXPECT_FALSE(t->Highlighted());
    EXPECT_EQ(t->Model_->color, engine::Color::White());
    EXPECT_EQ(holder->transform().localScale(), glm::vec3(1));
}

}  // namespace
