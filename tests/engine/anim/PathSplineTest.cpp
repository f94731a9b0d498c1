/*
 * Samples a path of joined cubic curves through its scene object's transform, then reads and
 * writes its control points by index. The points are stored in local space, and sampling turns
 * them into world space, so moving the object changes the samples but not the points. Failures
 * take two forms: a bad index ends the process with a message, while a bad point count is logged
 * when the object wakes and sampling still answers.
 */
#include "engine/anim/PathSpline.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

void ExpectNear(const glm::vec3& got, const glm::vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

TEST_F(EngineTest, PathPointsAndDirectionsInWorldSpace) {
    MakeEngine();
    GameObject* road = GameObject::Create("road");
    auto* path = road->AddComponent<PathSpline>();
    // An arch from (0,0,0) to (3,0,0) through control points at height 3; a straight second segment.
    path->points = {{0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}, {3, -1, 0}, {3, -2, 0}, {3, -3, 0}};
    struct Case {
        const char* what;
        float t;
        glm::vec3 point;
        glm::vec3 direction;
    };
    // The parameter is shared evenly between the two curves, so 0.25 is the middle of the first.
    // The weights there are 1/8, 3/8, 3/8, 1/8: x = (3*3 + 3)/8 = 1.5 and y = (3*3 + 3*3)/8 =
    // 2.25.
    const Case cases[] = {
        {"start", 0, {0, 0, 0}, {0, 1, 0}},
        {"top of the arch", 0.25f, {1.5f, 2.25f, 0}, {1, 0, 0}},
        {"joint", 0.5f, {3, 0, 0}, {0, -1, 0}},
        {"inside the straight part", 0.75f, {3, -1.5f, 0}, {0, -1, 0}},
        {"end", 1, {3, -3, 0}, {0, -1, 0}},
        {"clamped below", -2, {0, 0, 0}, {0, 1, 0}},
        {"clamped above", 7, {3, -3, 0}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        ExpectNear(path->GetPoint(c.t), c.point, c.what);
        ExpectNear(path->GetDirection(c.t), c.direction, c.what);
    }
    // The object's place, turn and scale apply; the control points stay local.
    road->transform().set_position({10, 0, 5});
    road->transform().set_localEulerAngles({0, 0, 90});
    road->transform().set_localScale({2, 2, 2});
    // The local joint (3,0,0) is scaled to (6,0,0), turned to (0,6,0), then moved to (10,6,5).
    ExpectNear(path->GetPoint(0.5f), {10, 6, 5}, "moved joint");
    // The direction is turned but not scaled: it keeps length one.
    ExpectNear(path->GetDirection(0.5f), {1, 0, 0}, "turned direction");
    ExpectNear(path->GetControlPoint(3), {3, 0, 0}, "local control point");
}

TEST_F(EngineTest, PathControlPointsByIndex) {
    MakeEngine();
    auto* path = GameObject::Create("seat road")->AddComponent<PathSpline>();
    // A new component already holds one curve of four points, so index 3 is its end.
    EXPECT_EQ(path->CurveCount(), 1);
    path->SetControlPoint(3, {0, 0, 9});
    ExpectNear(path->GetPoint(1), {0, 0, 9}, "moved end");
    EXPECT_DEATH(path->GetControlPoint(4), "GetControlPoint\\(4\\) on \"seat road\": it has 4 points");
    EXPECT_DEATH(path->SetControlPoint(-1, {}), "SetControlPoint\\(-1\\)");
    // A path of the wrong size is reported when it wakes up and gives its first point.
    GameObject* bad = GameObject::Create("bad");
    // The object sleeps while its points are set, so the check on waking sees these two points.
    bad->SetActive(false);
    auto* short_ = bad->AddComponent<PathSpline>();
    short_->points = {{1, 2, 3}, {4, 5, 6}};
    bad->SetActive(true);
    EXPECT_TRUE(LogHas("PathSpline on \"bad\" has 2 control points; a path needs 3n + 1"));
    ExpectNear(short_->GetPoint(0.5f), {1, 2, 3}, "short path");
}

}  // namespace
