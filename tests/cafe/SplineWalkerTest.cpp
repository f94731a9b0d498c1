/*
 * Checks how a walker's progress runs from 0 to 1 along a road, by frame time divided by duration,
 * and what happens when a step crosses an end. Walker() builds a moving walker on a straight road,
 * frames advance it, and its counters show which ends were reported. Other tests pause, stop or
 * boost it and read progress or position.
 */
#include <gtest/gtest.h>

#include "cafe/SplineWalker.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/Harness.h"

using testing_support::EngineTest;

namespace {

// Counts the ends it reports and then behaves like the base.
class CountingWalker : public SplineWalker {
    ENGINE_COMPONENT(CountingWalker)
  public:
    int forwardEnds = 0;
    int backwardEnds = 0;

  protected:
    // The base still runs, so counting an end changes nothing in how the walker handles it.
    void RoadFinished(bool bValue) override {
        (bValue ? forwardEnds : backwardEnds) += 1;
        SplineWalker::RoadFinished(bValue);
    }
};
ENGINE_DESCRIBE(CountingWalker, SplineWalker)

class WalkerTest : public EngineTest {
  protected:
    WalkerTest() { MakeEngine(); }
    // A straight 10-unit road along x from (0, 0, 0), on an object of its own.
    CountingWalker* Walker(SplineWalkerMode mode, float duration, float progress = 0, bool forward = true) {
        auto* go = engine::GameObject::Create("walker");
        auto* road = engine::GameObject::Create("road")->AddComponent<engine::PathSpline>();
        // Evenly spaced points on a line, so progress 0.5 lies at x = 5.
        road->points = {{0, 0, 0}, {10.0f / 3, 0, 0}, {20.0f / 3, 0, 0}, {10, 0, 0}};
        auto* walker = go->AddComponent<CountingWalker>();
        walker->mode = mode;
        walker->duration = duration;
        walker->progress = progress;
        walker->set_Spline(nullptr);
        // Writing the field gives the walker its road without the placing that set_Spline does.
        walker->spline_ = road;
        walker->set_Moving(true);
        walker->ChangeDirection(forward);
        return walker;
    }
};

TEST_F(WalkerTest, TheEndsOfTheRoadFollowTheMode) {
    struct Case {
        SplineWalkerMode mode;
        float start;
        bool forward;
        float progress;  // after one 0.25-s frame on a 1-s road
        bool goingForward;
        int forwardEnds, backwardEnds;
        bool moving;
    };
    // Each step is 0.25. Forward Once goes from 0.9 to 1.15 and stops at 1. Backward PingPongLoop
    // goes from 0.1 to -0.15 and restarts at 0, not at a mirrored 0.15, while forward PingPong
    // keeps its mirrored 0.8 and reports no end.
    const Case cases[] = {
        {SplineWalkerMode::Once, 0.9f, true, 1.0f, true, 1, 0, false},          // overshoot clamps to the end
        {SplineWalkerMode::Loop, 0.9f, true, 0.0f, true, 0, 0, true},           // the overshoot is lost
        {SplineWalkerMode::PingPong, 0.95f, true, 0.8f, false, 0, 0, true},     // 1.2 turns into 0.8
        {SplineWalkerMode::PingPong, 0.1f, false, -0.15f, false, 0, 1, false},  // ends at the start
        {SplineWalkerMode::PingPongLoop, 0.1f, false, 0.0f, true, 0, 0, true},  // turns at both ends
        {SplineWalkerMode::Loop, 0.1f, false, -0.15f, false, 0, 1, false},  // backward Loop ends like Once
        {SplineWalkerMode::Once, 0.1f, false, -0.15f, false, 0, 1, false},  // left below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.forward);
        CountingWalker* w = Walker(c.mode, 1, c.start, c.forward);
        Frames(1, 0.25);
        EXPECT_NEAR(w->progress, c.progress, 1e-5f);
        EXPECT_EQ(w->goingForward, c.goingForward);
        EXPECT_EQ(w->forwardEnds, c.forwardEnds);
        EXPECT_EQ(w->backwardEnds, c.backwardEnds);
        EXPECT_EQ(w->Moving(), c.moving);
        // Those still moving reach no end in this second frame either: PingPong goes from 0.8 to
        // 0.55, the loops from 0 to 0.25.
        Frames(1, 0.25);  // a stopped walker reports nothing more
        EXPECT_EQ(w->forwardEnds + w->backwardEnds, c.forwardEnds + c.backwardEnds);
    }
}

TEST_F(WalkerTest, WhilePausedNothingMovesNorIsPlacedAndTheWalkResumes) {
    CountingWalker* w = Walker(SplineWalkerMode::Once, 1);
    Frames(1, 0.25);
    w->OnApplicationPause(true);
    // Moved off the road by hand: a walker that still placed its object while paused would pull y
    // back to 0.
    w->transform().set_position({0, 5, 0});
    Frames(3, 0.25);
    EXPECT_FLOAT_EQ(w->progress, 0.25f);
    EXPECT_FLOAT_EQ(w->transform().position().y, 5);
    w->OnApplicationPause(false);
    Frames(1, 0.25);
    // One step past 0.25: the three paused frames, 0.75 s, are not made up.
    EXPECT_FLOAT_EQ(w->progress, 0.5f);
    EXPECT_NEAR(w->transform().position().x, 5, 1e-3f);
}

TEST_F(WalkerTest, ANewRoadPlacesAStoppedObjectAtOnceClampedToItsEnds) {
    CountingWalker* w = Walker(SplineWalkerMode::Once, 1);
    w->set_Moving(false);
    auto* other = engine::GameObject::Create("road")->AddComponent<engine::PathSpline>();
    other->points = {{0, 0, 5}, {0, 0, 6}, {0, 0, 7}, {0, 0, 8}};
    // Progress can lie outside 0 to 1, as a backward walk leaves it at -0.15, so placing has to
    // clamp it: z = 5 here and z = 8 for 1.3.
    w->progress = -0.2f;
    w->set_Spline(other);
    EXPECT_EQ(w->transform().position(), glm::vec3(0, 0, 5));
    w->progress = 1.3f;
    w->set_Spline(other);
    EXPECT_EQ(w->transform().position(), glm::vec3(0, 0, 8));
}

TEST_F(WalkerTest, BoostsMoveAlongTheDirectionOfTravelAndClamp) {
    CountingWalker* w = Walker(SplineWalkerMode::Once, 5, 0.3f, false);
    w->BoostTime(2);  // 2 s of a 5-s road backwards: 0.4, clamped at 0
    EXPECT_FLOAT_EQ(w->progress, 0);
    w->goingForward = true;
    w->BoostProgress(0.7f);
    w->BoostProgress(0.7f);
    EXPECT_FLOAT_EQ(w->progress, 1);
    EXPECT_EQ(w->forwardEnds, 0);  // the end is reported by the next step
    Frames(1);
    EXPECT_EQ(w->forwardEnds, 1);
}

TEST_F(WalkerTest, TheSideOffsetFollowsTheCurveAndTheDirection) {
    CountingWalker* w = Walker(SplineWalkerMode::Once, 1, 0.5f);
    w->set_Moving(false);
    w->positionOffset_ = {0, 0, 2};
    // A stopped walker is placed by a direct call. The road lies at z = 0, so z is the offset
    // alone: 2 x 0.5, with its sign turned on the way back.
    w->UpdatePosition();
    EXPECT_NEAR(w->transform().position().z, 1, 1e-4f);  // the ease curve gives 0.5 halfway
    w->goingForward = false;
    w->UpdatePosition();
    EXPECT_NEAR(w->transform().position().z, -1, 1e-4f);
}

}  // namespace
