#include <cmath>

#include "cafe/CoffeeBar.h"
#include "cafe/CoffeeCustomer.h"
#include "cafe/CoffeeGenerator.h"
#include "cafe/CoffeeShop.h"
#include "cafe/SpawnerScript.h"
#include "cafe/SplineWalker.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "features/towns/Achievement.h"
#include "features/towns/GameStatistics.h"
#include "tests/cafe/CafeFixture.h"

using namespace Hollowbean;

namespace {

// The shipped café, whose pot runs a rush of speed, at tap-boost level 0 (the code's default values).
class PotBoostTest : public CafeTest {
  protected:
    void SetUp() override {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        GameProgress::SetSeatsLvl(2);
        LoadCafe();
        Frames(200);  // past the start-up's fast seating
        ASSERT_EQ(engine::Time::timeScale(), 1);
        ASSERT_EQ(shop()->BoostType_, static_cast<int>(CoffeeShop::Boost::TIME_SPEEDUP));
    }
    CoffeeShop* shop() const { return gm()->CurrentCoffeeShop(); }
};

TEST_F(PotBoostTest, TheSpeedGrowsWithTimeSinceTheLastTapAndRapidTapsSettleAtDouble) {
    int heard = 0;
    shop()->CoffeeBar()->OnBarBoosted_.AddListener({{}, "test"}, [&heard] { ++heard; });
    // The map's start-up preload restarted the reminder's wait, which counts as time since a tap.
    shop()->BoostShop();
    EXPECT_NEAR(gm()->TimeMultiplier(), 2.486f, 0.001f);
    Frames(180);  // the rush is over and this tap is older than the 2-s window
    ASSERT_EQ(gm()->TimeModifier(), 1);

    shop()->BoostShop();
    // 0.5 x RushCurve(since the last tap, at least 0.5 s) x RushCurve(0.45) + 2 = 2.486
    EXPECT_NEAR(gm()->TimeMultiplier(), 2.486f, 0.001f);
    EXPECT_NEAR(gm()->TimeModifier(), 1 / 2.486f, 0.001f);
    EXPECT_FALSE(gm()->SlowingDown());
    // Taps at once after each other: no time since the last, so only the base 2 remains, and a tap
    // during a rush replaces its share rather than adding to it.
    for (int i = 0; i < 9; ++i) shop()->BoostShop();
    EXPECT_NEAR(gm()->TimeMultiplier(), 2.0f, 1e-5f);
    EXPECT_NEAR(gm()->TimeModifier(), 0.5f, 1e-5f);
    EXPECT_EQ(GameStatistics::Get(Achievement::Type::TappedOnCoffeeMaker), 11);
    EXPECT_EQ(heard, 11);
}

TEST_F(PotBoostTest, TheRushEndsAfterItsDurationAndTheSpeedEasesBackByOneHundredTwentiethAFrame) {
    shop()->BoostShop();
    const float start = gm()->TimeModifier();
    int frames = 0;
    while (shop()->BoostAcumulator() > 0 && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);  // 0.5 s of game time at 60 frames a second
    EXPECT_TRUE(gm()->SlowingDown());
    EXPECT_NEAR(gm()->TimeMultiplier(), 0, 1e-5f);
    EXPECT_FLOAT_EQ(gm()->TimeModifier(), start);  // the rush's end does not jump back to 1
    float previous = gm()->TimeModifier();
    int easing = 0;
    while (gm()->TimeModifier() < 1 && easing < 200) {
        Frames(1);
        ++easing;
        const float now = gm()->TimeModifier();
        if (now < 1) {
            EXPECT_NEAR(now - previous, 1.0f / 120, 1e-5f);
        }
        previous = now;
    }
    EXPECT_NEAR(easing, (1 - start) * 120, 1);
    EXPECT_EQ(gm()->TimeModifier(), 1);
    Frames(1);
    EXPECT_FALSE(gm()->SlowingDown());
}

TEST_F(PotBoostTest, ATapOnThePotOnScreenStartsTheRush) {
    const engine::GameObject* pot = gm()->CoffeeGenerator()->CoffeePot_.get();
    const glm::vec3 screen =
        engine::Camera::main()->WorldToScreenPoint(pot->transform().position() + glm::vec3(0, 0.6f, 0));
    engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Down, glm::vec2(screen)});
    Frames(1);
    engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Up, glm::vec2(screen)});
    Frames(1);
    EXPECT_EQ(GameStatistics::Get(Achievement::Type::TappedOnCoffeeMaker), 1);
    EXPECT_NEAR(gm()->TimeModifier(), 1 / 2.486f, 0.001f);
}

TEST_F(PotBoostTest, AnInstantTapPushesTheMachineAndTheSpawnerAheadBySecondsOrByAShare) {
    CoffeeGenerator* machine = gm()->CoffeeGenerator();
    const struct {
        CoffeeShop::Boost type;
        float machineStep;  // with the level's 0.1
    } cases[] = {{CoffeeShop::Boost::INSTANT_TIME, 0.1f},
                 {CoffeeShop::Boost::INSTANT_PROGRESS, 0.1f * machine->CoffeeTimeToMake()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        shop()->BoostType_ = static_cast<int>(c.type);
        machine->makingLocked_ = false;
        machine->nextCoffeeTimer_ = 1;
        shop()->BoostShop();
        EXPECT_NEAR(machine->nextCoffeeTimer_, 1 + c.machineStep, 1e-4f);
        EXPECT_EQ(gm()->TimeModifier(), 1);  // no rush
        machine->makingLocked_ = true;       // a full counter is not pushed
        shop()->BoostShop();
        EXPECT_NEAR(machine->nextCoffeeTimer_, 1 + c.machineStep, 1e-4f);
    }
}

// A customer on a seat's road moves on by a share of the road or by seconds of its walk, and its
// bored and drinking timers run ahead alike.
TEST_F(PotBoostTest, AnInstantTapPushesTheCustomersWalkAndTimers) {
    gm()->CurrentSpawner()->set_enabled(false);
    gm()->SpawnNewCustomer();
    Frames(1);
    CoffeeCustomer* customer = gm()->CustomerQueue().back().get();
    SplineWalker* walker = customer->SplineWalker_.get();
    ASSERT_TRUE(walker->Moving());
    const struct {
        CoffeeShop::Boost type;
        float road, bored, drink;  // the push of each with the level's 0.1
    } cases[] = {
        {CoffeeShop::Boost::INSTANT_PROGRESS, 0.1f, 0.1f * customer->BoredDuration(),
         0.1f * customer->DrinkingTime_},
        {CoffeeShop::Boost::INSTANT_TIME, 0.1f / walker->duration, 0.1f, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        shop()->BoostType_ = static_cast<int>(c.type);
        walker->progress = 0.2f;
        customer->boredTimer_ = 1;
        customer->drinkingTimer_ = 1;
        shop()->BoostShop();
        EXPECT_NEAR(walker->progress, 0.2f + c.road, 1e-4f);
        EXPECT_NEAR(customer->boredTimer_, 1 + c.bored, 1e-4f);
        EXPECT_NEAR(customer->drinkingTimer_, 1 + c.drink, 1e-4f);
    }
}

TEST_F(PotBoostTest, TheDialTurnsOncePerFiveSecondsAndFourTimesAsFastInADoubleSpeedRush) {
    const engine::GameObject* hand = engine::GameObject::Find("Floor/Bar/Machine/Dial/Hand");
    ASSERT_NE(hand, nullptr);
    // Degrees turned clockwise on screen over `frames` frames.
    auto turned = [&](int frames) {
        const float before = hand->transform().eulerAngles().z;
        Frames(frames);
        return std::fmod(before - hand->transform().eulerAngles().z + 720.0f, 360.0f);
    };
    EXPECT_NEAR(turned(6), 360.0f * 0.1f / 5, 0.05f);
    for (int i = 0; i < 10; ++i) shop()->BoostShop();  // a rush at double speed
    Frames(2);                                         // the shown speed eases in
    EXPECT_NEAR(turned(6), 4 * 360.0f * 0.1f / 5, 0.5f);
}

}  // namespace
