/*
 * Drives a loaded café with queued pointer and touch events and checks what the following frames
 * make of them: table collections, pickup taps, taps on a side stand and the boost offers that
 * result. Open has to run first, since it loads the café and swaps the router's collectTable
 * callback for a logging fake; piles, collected and calls then carry the outcome to the
 * assertions. Step queues events, advances the frame counter and runs one frame, so logged numbers
 * match Step calls, while plain Frames and Seconds leave the counter alone. Some tests bypass the
 * router and call the game manager directly.
 */
#include <map>

#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeTable.h"
#include "cafe/PickupItem.h"
#include "cafe/PickupItemInput.h"
#include "cafe/SpawnerScript.h"
#include "cafe/SplineWalker.h"
#include "engine/anim/PathSpline.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/boosts/BoostController.h"
#include "features/daily/CoffeeToGo.h"
#include "foundation/PoolController.h"
#include "foundation/PopUpManager.h"
#include "services/adverts/AdvertPopup.h"
#include "tests/cafe/CafeFixture.h"

using namespace Hollowbean;
using Kind = engine::Input::PointerEvent::Kind;
using PopUpType = PopUpManager::PopUpType;

namespace {

// The shipped café with five tables open. Table piles are faked: each table holds one coin until
// the router collects it, and every collection is logged with its frame.
class TapInputTest : public CafeTest {
  protected:
    // The progress values are written before LoadCafe so that the café starts with them already in
    // place. Passing false leaves the boost tutorial unfinished, which changes how a tapped pickup
    // behaves.
    void Open(bool boostTutorialDone = true) {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        GameProgress::SetBoostTutorialFinish(boostTutorialDone);
        GameProgress::SetSeatsLvl(10);
        LoadCafe();
        gm()->CurrentSpawner()->set_enabled(false);
        // Past the start-up's map preload, which keeps the floor's colliders off until a while after it.
        Frames(150);
        // The fake logs the attempt before looking at the pile, so a refused collection still
        // shows up in calls. Reading piles with the index operator creates a missing entry as 0,
        // so a test that skips FillPiles gets tables that are asked but refuse.
        router()->collectTable = [this](CoffeeTable* t) {
            calls.push_back({frame, t});
            if (piles[t] == 0) return false;
            piles[t] = 0;
            ++collected[t];
            return true;
        };
    }
    PickupItemInput* router() const { return gm()->PickupInput_.get(); }
    CoffeeTable* table(int i) const { return gm()->CurrentCoffeeShop()->CoffeeTables_[i].get(); }
    glm::vec2 ScreenOf(glm::vec3 world) const {
        return glm::vec2(engine::Camera::main()->WorldToScreenPoint(world));
    }
    // Aims 0.75 above the table's origin rather than at the origin itself.
    glm::vec2 TableOnScreen(int i) const {
        return ScreenOf(table(i)->transform().position() + glm::vec3(0, 0.75f, 0));
    }
    // Fills more tables than the five that are open, so a stray collection from another table
    // would find a coin too. The shop has to hold at least twelve table entries.
    void FillPiles() {
        for (int i = 0; i < 12; ++i) piles[table(i)] = 1;
    }
    // The counter goes up before the engine frame runs, so a collection caused by these events is
    // logged under this step's number. The first Step of a test is therefore frame 1.
    void Step(const std::vector<engine::Input::PointerEvent>& events = {}) {
        for (const auto& e : events) engine::Input::QueuePointer(e);
        ++frame;
        Frames(1);
    }
    // Counts attempts, including those the fake refused; collected counts the successful ones.
    // Comparing the two tells a single collection from a repeated request.
    int CallsOn(CoffeeTable* t) const {
        int n = 0;
        for (auto& c : calls) n += c.second == t;
        return n;
    }
    // The frames come out in ascending order, because calls is appended to as the frames run.
    std::vector<int> CallFrames(CoffeeTable* t) const {
        std::vector<int> out;
        for (auto& c : calls)
            if (c.second == t) out.push_back(c.first);
        return out;
    }

    // A pickup of the café's pool, resting on a road that does not move.
    PickupItem* Pickup(int boostIndex, float lifetime = 30) {
        // Four equal control points make the path a single spot, so the pickup's screen position
        // stays valid between measuring it and tapping it.
        auto* road = engine::GameObject::Create("StillRoad")->AddComponent<engine::PathSpline>();
        road->points = {{0, 4, 2}, {0, 4, 2}, {0, 4, 2}, {0, 4, 2}};
        auto* pools = gm()->CurrentCoffeeShop()->PoolingController();
        auto* p = dynamic_cast<PickupItem*>(pools->GetObject(GameManager::PICKUP_POOLING_ID));
        EXPECT_NE(p, nullptr);
        p->SetupPickupBoost(lifetime, BoostController::Instance()->BoostsStats_[boostIndex], road);
        // One frame of the lifetime is already spent when the pickup is returned, which matters to
        // the tests that use very short lifetimes.
        Frames(1);
        return p;
    }
    // Takes the position of the hitbox child, which need not coincide with the pickup's root.
    glm::vec2 PickupOnScreen(PickupItem* p) const {
        return ScreenOf(p->gameObject()->GetComponentInChildren<PickupItemHitbox>()->transform().position());
    }
    // Press and release are queued for the same frame, so the router has to recognise a tap that
    // was never held across frames.
    void Tap(glm::vec2 at) { Step({{Kind::Down, at}, {Kind::Up, at}}); }
    // Assumes 60 frames per second and adds one, because the cast drops any fraction: 0.5 s gives
    // 30 + 1 = 31 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }

    int frame = 0;
    // Coins left on each table, and how often each table gave its coin away.
    std::map<CoffeeTable*, int> piles, collected;
    // Every attempt in order, as frame number and table, whether or not there was a coin.
    std::vector<std::pair<int, CoffeeTable*>> calls;
};

// One frame can look like a tap, a swipe and a hold at once. Whichever of these the router
// recognises, the table must be asked once, not once per mode.
TEST_F(TapInputTest, APileIsCollectedOnceWhateverModesOneFrameMixes) {
    Open();
    const glm::vec2 at = TableOnScreen(0);
    struct Case {
        const char* name;
        bool heldBefore;
        std::vector<engine::Input::PointerEvent> frameEvents;
    };
    const std::vector<Case> cases = {
        {"tap, swipe and release",
         false,
         {{Kind::Down, at}, {Kind::Move, at + glm::vec2(60, 0)}, {Kind::Move, at}, {Kind::Up, at}}},
        {"held, released and pressed again",
         true,
         {{Kind::Up, at}, {Kind::Down, at}, {Kind::Move, at + glm::vec2(0.2f, 0)}}},
        {"held, then swiped back and forth",
         true,
         {{Kind::Move, at + glm::vec2(40, 0)}, {Kind::Move, at + glm::vec2(20, 0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Press and then stay still for a frame, so the events under test arrive while a hold is
        // already running.
        if (c.heldBefore) {
            Step({{Kind::Down, at}});
            Step();
        }
        // Refilling and clearing come after the hold is set up, because the press and the still
        // frame collect as well and would otherwise be counted.
        FillPiles();
        calls.clear();
        collected.clear();
        Step(c.frameEvents);
        // Checks attempts as well as successes: a second request in the frame would be refused by
        // the emptied pile and leave collected at 1.
        EXPECT_EQ(CallsOn(table(0)), 1);
        EXPECT_EQ(collected[table(0)], 1);
        // Lifts the finger and lets an idle frame pass, so the next case does not inherit a held
        // pointer.
        Step({{Kind::Up, at}});
        Step();
    }
}

TEST_F(TapInputTest, ASwipeCollectsEveryTableItCrossesAndNoOther) {
    Open();
    FillPiles();
    // The middle row, left to right: tables 0, 4 and 1.
    const glm::vec2 from = TableOnScreen(0) - glm::vec2(60, 0), to = TableOnScreen(1) + glm::vec2(60, 0);
    Step({{Kind::Down, from}});
    // Thirty even moves, one per frame; at i = 30 the fraction is 1 and the finger is exactly at
    // the end point.
    for (int i = 1; i <= 30; ++i) Step({{Kind::Move, from + (to - from) * (i / 30.0f)}});
    Step({{Kind::Up, to}});
    for (int t : {0, 4, 1}) EXPECT_EQ(collected[table(t)], 1) << "table " << t;
    // The tables off the path must not even be asked, which is stricter than finding their coins
    // still there.
    for (int t : {2, 3}) EXPECT_EQ(CallsOn(table(t)), 0) << "table " << t;
}

// A pointer with a coordinate of 0 or of the full screen size counts as being on the edge. Such
// events must leave the router's hold timer and last position as they were, not merely avoid a
// collection.
TEST_F(TapInputTest, APointerOnTheScreensEdgeDoesNothingNotEvenAReset) {
    Open();
    FillPiles();
    const glm::vec2 size = engine::Camera::ScreenSize();
    const glm::vec2 at = TableOnScreen(0);
    for (glm::vec2 edge :
         {glm::vec2(0, at.y), glm::vec2(at.x, 0), glm::vec2(size.x, at.y), glm::vec2(at.x, size.y)}) {
        SCOPED_TRACE(testing::Message() << edge.x << "," << edge.y);
        Step({{Kind::Down, at}});
        Step();
        // The hold time has to be above zero here; otherwise the equality check below could not
        // tell an untouched timer from a reset one.
        const float held = router()->holdDurationSinceStatic_;
        ASSERT_GT(held, 0);
        calls.clear();
        // Move, release and press all land on the edge in one frame, so none of the three kinds
        // may slip through. The release follows in a frame of its own.
        Step({{Kind::Move, edge}, {Kind::Up, edge}, {Kind::Down, edge}});
        Step({{Kind::Up, edge}});
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(router()->holdDurationSinceStatic_, held);
        EXPECT_EQ(router()->lastTouchPosition_, glm::vec3(at, 0));
    }
}

// Checks the whole timetable of a resting finger over 91 frames: the press, the first still frame,
// then waits read from the cooldown curve.
TEST_F(TapInputTest, AStillFingerCollectsOnTheTapTheNextFrameThenAtTheCurvesIntervals) {
    Open();
    // 0.51 s at first, then 0.26 s forever once the hold passes the last key.
    router()->CooldownBetweenClicks_ = engine::AnimationCurve();
    // At 60 frames per second 0.51 s is 30.6 frames and 0.26 s is 15.6, so the waits round up to
    // 31 and 16 frames.
    router()->CooldownBetweenClicks_.AddKey(0, 0.51f);
    router()->CooldownBetweenClicks_.AddKey(0.2f, 0.26f);
    router()->CooldownBetweenClicks_.postWrapMode = engine::WrapMode::ClampForever;
    const glm::vec2 at = TableOnScreen(0);
    Step({{Kind::Down, at}});
    for (int i = 0; i < 90; ++i) Step();
    // Frame 1 is the tap and frame 2 the first still frame with no cooldown. Then 2 + 31 = 33, and
    // from there 16 at a time: 49, 65, 81. The next would be 97, beyond the 91 frames run.
    EXPECT_EQ(CallFrames(table(0)), (std::vector<int>{1, 2, 33, 49, 65, 81}));
}

TEST_F(TapInputTest, MovingAHeldFingerAPixelMakesItASwipeThatResetsTheCooldown) {
    Open();
    const glm::vec2 at = TableOnScreen(0);
    Step({{Kind::Down, at}});
    for (int i = 0; i < 5; ++i) Step();  // collected on frames 1 and 2, then waiting
    // The café's own cooldown curve is used here, and it must outlast these frames; a third
    // collection at this point would spoil the counts that follow.
    ASSERT_EQ(CallsOn(table(0)), 2);
    Step({{Kind::Move, at + glm::vec2(0.6f, 0)}});  // less than a pixel: still
    EXPECT_EQ(CallsOn(table(0)), 2);
    // Both offsets are measured from the press point, so this move is one pixel on from the
    // previous one at 0.6.
    Step({{Kind::Move, at + glm::vec2(1.6f, 0)}});  // a pixel: a swipe collects and resets
    EXPECT_EQ(CallsOn(table(0)), 3);
    EXPECT_EQ(router()->currentCooldown_, 0);
    EXPECT_EQ(router()->holdDurationSinceStatic_, 0);
    Step();  // still again with no cooldown: collects at once
    EXPECT_EQ(CallsOn(table(0)), 4);
}

// With a pickup on screen the router has two kinds of target. A tap that hits no pickup must fall
// through to the table under it instead of being swallowed.
TEST_F(TapInputTest, ATapThatMissesEveryPickupStillReachesTheTable) {
    Open();
    FillPiles();
    PickupItem* p = Pickup(0);
    Tap(TableOnScreen(2));
    EXPECT_EQ(collected[table(2)], 1);
    EXPECT_FALSE(p->used_);
}

TEST_F(TapInputTest, ATappedPickupEndsAndOpensTheOfferOfItsKind) {
    Open();
    struct Case {
        int boost;
        PopUpType offer;
    };
    // Boost 0 leads to the ordinary boost screen and boost 2 to the VIP screen, so the two cases
    // cover both branches of the offer.
    for (Case c : {Case{0, PopUpType::boost}, Case{2, PopUpType::vip}}) {
        SCOPED_TRACE(c.boost);
        PickupItem* p = Pickup(c.boost);
        Tap(PickupOnScreen(p));
        EXPECT_TRUE(p->used_);
        EXPECT_FALSE(PopUpManager::IsPopUpOpened(c.offer));  // only once the end clip reaches StartBoost
        Seconds(0.6f);
        EXPECT_FALSE(p->gameObject()->activeSelf());
        EXPECT_TRUE(PopUpManager::IsPopUpOpened(c.offer));
        // The game manager must remember which boost was offered, since accepting the offer later
        // works from that record.
        EXPECT_EQ(gm()->boostInfo.BoostType_, BoostController::Instance()->BoostsStats_[c.boost].BoostType_);
        PopUpManager::CloseAll();
        // An open screen blocks taps until it has faded out, so the next case has to wait before
        // its own tap.
        Seconds(0.5f);
    }
}

TEST_F(TapInputTest, AnExpiredPickupEndsWithoutAnOffer) {
    Open();
    BoostController* boosts = BoostController::Instance();
    // Taken as a baseline, so the check below measures the one cooldown that this expiry adds.
    const int cooldowns = boosts->cooldownsStarted();
    PickupItem* p = Pickup(1, 0.3f);
    Seconds(1);
    // One second is 61 frames, well beyond the 0.3 s lifetime and the ending that follows it.
    EXPECT_TRUE(p->ending_);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
    EXPECT_EQ(boosts->cooldownsStarted(), cooldowns + 1);
    // Tapped, but the lifetime runs out before the end clip reaches StartBoost: no offer either.
    PickupItem* r = Pickup(1, 0.15f);
    // A lifetime of 0.15 s is 9 frames, and one has passed already. The tap arrives in time to be
    // accepted, so the pickup ends up both used and ending.
    Tap(PickupOnScreen(r));
    ASSERT_TRUE(r->used_);
    Seconds(1);
    EXPECT_TRUE(r->ending_);
    EXPECT_FALSE(r->gameObject()->activeSelf());
    EXPECT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
    // A tap on an expiring pickup is ignored.
    PickupItem* q = Pickup(1, 0.05f);
    Frames(5);
    // Calls Clicked directly, without the router, so it is the pickup's own check that refuses.
    // The 0.05 s lifetime is 3 frames, and 6 have run by now.
    q->Clicked();
    EXPECT_FALSE(q->used_);
}

// The early tap is remembered rather than dropped: nothing happens for ten frames, and once the
// tutorial flag is set the pickup is taken without a second tap.
TEST_F(TapInputTest, APickupTappedBeforeTheBoostTutorialEndsIsTakenOnTheFirstFrameAfter) {
    Open(/*boostTutorialDone=*/false);
    PickupItem* p = Pickup(0);
    Tap(PickupOnScreen(p));
    Frames(10);
    EXPECT_FALSE(p->used_);
    GameProgress::SetBoostTutorialFinish(true);
    Frames(1);
    EXPECT_TRUE(p->used_);
}

TEST_F(TapInputTest, TheBoostTutorialSendsANewPickupWhenItsPickupExpires) {
    Open(/*boostTutorialDone=*/false);
    BoostController* boosts = BoostController::Instance();
    // The short lifetime has to be set before TutorialSettings, which creates the first pickup.
    boosts->BoostLifetime_ = 0.3f;
    boosts->TutorialSettings();
    PickupItem* first = boosts->tutorialPickup();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(BoostController::isViaTutorial());
    // 25 frames is past the first pickup's 18 but short of another 18 after that, so the
    // replacement can be seen while it is still active.
    Seconds(0.4f);
    PickupItem* next = boosts->tutorialPickup();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_TRUE(next->gameObject()->activeSelf());
}

TEST_F(TapInputTest, BoostForGemsWithTooFewGemsStartsNoBoost) {
    Open();
    BoostController* boosts = BoostController::Instance();
    // Offering the boost first opens its screen and records it, so BoostForGems has something to
    // sell. The refusal leaves that screen open.
    gm()->PickupBoost(boosts->BoostsStats_[0]);
    Frames(1);
    gm()->BoostForGems(1000000000);
    EXPECT_TRUE(LogHas("Not enough gems!"));
    EXPECT_EQ(boosts->boostsStarted(), 0);
    EXPECT_TRUE(PopUpManager::IsPopUpOpened(PopUpType::boost));
}

TEST_F(TapInputTest, BoostForAdStartsTheOfferedOrTheListedBoostOnlyWhenTheRewardIsGranted) {
    using Result = engine::SimulatedAdvertSdk::ShowOutcome::Result;
    // Consent is stored before the café loads, so it is there when the advert code starts up.
    StoreAdvertConsent();
    Open();
    BoostController* boosts = BoostController::Instance();
    AdvertPopup* ads = AdvertPopup::Instance();
    ASSERT_NE(ads, nullptr);

    gm()->PickupBoost(boosts->BoostsStats_[3]);
    Frames(1);
    // The outcome has to be scripted before BoostForAd asks for the advert. Here the viewer leaves
    // early and earns nothing.
    ScriptRewarded(Result::CloseEarly);
    gm()->BoostForAd(-1);
    EXPECT_EQ(ads->lastSource(), "BoostForAd");
    PlayOutAdvert();
    EXPECT_EQ(boosts->boostsStarted(), 0);
    ScriptRewarded(Result::Watch);
    // The offer survives the failed attempt: -1 still refers to the same boost without another
    // PickupBoost call.
    gm()->BoostForAd(-1);
    PlayOutAdvert();
    EXPECT_EQ(boosts->boostsStarted(), 1);
    EXPECT_EQ(boosts->lastStartedType(), BoostController::BoostType::PROFITS);
    EXPECT_FALSE(PopUpManager::IsPopUpOpened(PopUpType::boost));

    // The VIP screen's button: boost 2 of the list, and the VIP screen closes, not the boost screen.
    PopUpManager::Open(PopUpType::boost);
    PopUpManager::Open(PopUpType::vip);
    Frames(1);
    ScriptRewarded(Result::Watch);
    // An index of 0 or more picks from the boost list instead of the current offer, and the number
    // is appended to the source name.
    gm()->BoostForAd(2);
    EXPECT_EQ(ads->lastSource(), "BoostForAd2");
    PlayOutAdvert();
    EXPECT_EQ(boosts->lastStartedIndex(), 2);
    EXPECT_FALSE(PopUpManager::IsPopUpOpened(PopUpType::vip));
    EXPECT_TRUE(PopUpManager::IsPopUpOpened(PopUpType::boost));
}

TEST_F(TapInputTest, WhileAScreenIsOpenTapsReachNeitherTablesNorPickups) {
    Open();
    FillPiles();
    PickupItem* p = Pickup(0);
    PopUpManager::Open(PopUpType::settings);
    Frames(1);
    // The two taps are repeated after the screen closes. Since the same positions then work, it
    // was the open screen that held them back.
    Tap(TableOnScreen(0));
    Tap(PickupOnScreen(p));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(p->used_);

    PopUpManager::CloseAll();
    Seconds(0.5f);  // the floor comes back once the background has faded
    Tap(TableOnScreen(0));
    Tap(PickupOnScreen(p));
    EXPECT_EQ(collected[table(0)], 1);
    EXPECT_TRUE(p->used_);
}

TEST_F(TapInputTest, AHitTheRouterCannotHandleEndsTheFrameWithTheErrorLine) {
    Open();
    // A collider on the table layer with no table behind it.
    auto* stray = engine::GameObject::Create("Stray");
    // Layer 8 is the one the router searches for tables, so the ray finds this collider although
    // no CoffeeTable belongs to it.
    stray->set_layer(8);
    auto* box = stray->AddComponent<engine::BoxCollider>();
    // A wide, thin slab two units in front of the camera, so the ray meets it before any real
    // table.
    box->size = glm::vec3(40, 40, 0.2f);
    stray->transform().set_position(engine::Camera::main()->transform().position() +
                                    engine::Camera::main()->transform().rotation() * glm::vec3(0, 0, 2));
    const glm::vec2 at = TableOnScreen(0);
    Tap(at);
    EXPECT_TRUE(LogHas("ScreenPointToRay error "));
    // The error ends the frame before the position is stored, so the last touch is not the tapped
    // point.
    EXPECT_NE(router()->lastTouchPosition_, glm::vec3(at, 0));
    stray->SetActive(false);
    Tap(at);
    // The count of 1 also shows that the failed tap asked nothing of table 0. The pile was never
    // filled, so this is an attempt, not a collection.
    EXPECT_EQ(CallsOn(table(0)), 1);
}

TEST_F(TapInputTest, TheTrailShowsOnlyWhileCollecting) {
    Open();
    engine::GameObject* trail = router()->trailEffect_->gameObject();
    // The first entry spells out std::pair to fix the element type, and the braced ones convert to
    // it. The final entry checks that the trail comes back after being hidden.
    for (auto [state, shown] :
         {std::pair{"collecting", true}, {"charging", false}, {"", false}, {"collecting", true}}) {
        router()->ToState(state);
        EXPECT_EQ(trail->activeSelf(), shown) << state;
    }
}

// A stand on the pickup layer right under the pointer: a tap may open its screen, a swipe only
// gathers a waiting prize.
TEST_F(TapInputTest, ASideBusinessOpensItsScreenOnATapButASwipeOnlyGathersItsPrize) {
    Open();
    auto* g = engine::GameObject::Create("Stand");
    // Puts the stand on the layer searched for pickups, so a tap reaches it by the pickup path
    // rather than the table path.
    g->set_layer(10);
    auto* stand = g->AddComponent<CoffeeToGo>();
    g->AddComponent<engine::BoxCollider>()->size = glm::vec3(2, 2, 2);
    g->transform().set_position(glm::vec3(0, 3, -3));
    const glm::vec2 at = ScreenOf(g->transform().position());

    struct Case {
        const char* name;
        // The first row of flags sets the case up; the second says what is expected.
        bool prize, mapLoading, swipe;
        bool collected, opens;
    };
    for (Case c : {Case{"tap, nothing waits", false, false, false, false, true},
                   Case{"tap, a prize waits", true, false, false, true, false},
                   Case{"tap while the map loads", false, true, false, false, false},
                   Case{"swipe, a prize waits", true, false, true, true, false},
                   Case{"swipe, nothing waits", false, false, true, false, false}}) {
        SCOPED_TRACE(c.name);
        if (c.prize) stand->AddMoney(100);
        gm()->isMapLoading_ = c.mapLoading;
        if (c.swipe) {
            // Pressing 150 pixels to the side keeps the press itself from being a tap on the
            // stand; the finger then moves onto it.
            Step({{Kind::Down, at - glm::vec2(150, 0)}});  // off the stand
            Step({{Kind::Move, at}});
            Step({{Kind::Up, at}});
        } else {
            Tap(at);
        }
        // Without a prize the amount is 0 from the start, so the prize flag is needed to keep that
        // from reading as collected.
        EXPECT_EQ(c.prize && stand->moneyAmount() == 0, c.collected);
        EXPECT_EQ(PopUpManager::IsPopUpOpened(PopUpType::coffeeToGo), c.opens);
        // Takes back whatever prize is left, so a case that failed to gather it does not upset the
        // next one.
        stand->AddMoney(-stand->moneyAmount());
        PopUpManager::CloseAll();
        Seconds(0.5f);
    }
}

TEST_F(TapInputTest, APickupKeepsOneAppearancePerBoostKindAcrossUses) {
    Open();
    PickupItem* p = Pickup(0);
    const auto& boosts = BoostController::Instance()->BoostsStats_;
    // Pickup already set the item up for boost 0, so this repeats the kind and must reuse its
    // appearance. Three set-ups with two kinds leave two appearances.
    p->SetupPickupBoost(30, boosts[0], nullptr);
    p->SetupPickupBoost(30, boosts[2], nullptr);
    ASSERT_EQ(p->appearances_.size(), 2u);
    EXPECT_EQ(p->AppearanceParent_->transform().childCount(), 2);
    EXPECT_FALSE(p->appearances_[0]->activeSelf());
    EXPECT_TRUE(p->appearances_[1]->activeSelf());
    // The lookup goes by the template's name and returns the index in appearances_, here 1 for the
    // second kind.
    EXPECT_EQ(p->CheckForExistingAppearance(boosts[2].BoostAppearanceTemplate->name()), 1);
}

TEST_F(TapInputTest, AFingerRestingOnTheHudKeepsAPickupFromTakingATap) {
    Open();
    // A HUD button's image in the bottom-left corner.
    auto* canvas = engine::GameObject::Create("Hud");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* button = engine::GameObject::Create("Button");
    button->transform().SetParent(&canvas->transform(), false);
    auto* rt = button->AddComponent<engine::ui::RectTransform>();
    // Anchors, pivot and position all at zero pin the image to the bottom-left corner, 300 by 300,
    // so the point (150, 150) is its centre.
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    rt->set_sizeDelta({300, 300});
    rt->set_anchoredPosition({0, 0});
    button->AddComponent<engine::ui::Image>();
    Frames(1);
    const glm::vec2 onHud{150, 150};
    ASSERT_TRUE(engine::ui::EventSystem::IsPointOverUI(onHud));

    PickupItem* p = Pickup(0);
    const glm::vec2 at = PickupOnScreen(p);
    using T = engine::Input::TouchEvent::Kind;
    // Both fingers land in the same frame, so the pickup sees its own touch and the one on the HUD
    // together.
    engine::Input::QueueTouch({T::Down, 1, at});
    engine::Input::QueueTouch({T::Down, 2, onHud});
    Frames(1);
    EXPECT_FALSE(p->used_);
    engine::Input::QueueTouch({T::Up, 1, at});
    engine::Input::QueueTouch({T::Up, 2, onHud});
    Frames(2);
    // The same finger and spot, now without the second touch. The pickup is taken on the press; no
    // release is queued.
    engine::Input::QueueTouch({T::Down, 1, at});
    Frames(1);
    EXPECT_TRUE(p->used_);
}

}  // namespace
