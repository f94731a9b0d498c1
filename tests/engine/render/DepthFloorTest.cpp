#include "engine/render/Camera.h"
#include "engine/render/DepthScale.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

TEST(DepthScale, RunsBetweenItsDepthsAndHoldsBeyondThem) {
    struct Case {
        float z, minScale, maxScale, begin, end, expected;
    };
    const Case cases[] = {
        // The customers' constants: smaller further back.
        {12, 0.8f, 1, 9, 5.5f, 0.8f},
        {9, 0.8f, 1, 9, 5.5f, 0.8f},
        {7.25f, 0.8f, 1, 9, 5.5f, 0.9f},
        {5.5f, 0.8f, 1, 9, 5.5f, 1},
        {0, 0.8f, 1, 9, 5.5f, 1},
        // The waitresses': larger nearer the front, at negative depths.
        {0, 1, 1.3f, -3.5f, -7, 1},
        {-5.25f, 1, 1.3f, -3.5f, -7, 1.15f},
        {-9, 1, 1.3f, -3.5f, -7, 1.3f},
        // A range of no length is a step, and its own depth is not a NaN.
        {3, 1, 2, 3, 3, 1},
        {4, 1, 2, 3, 3, 2},
        {2, 1, 2, 3, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DepthScale(c.z, c.minScale, c.maxScale, c.begin, c.end), c.expected, 1e-5f)
            << "z " << c.z << " in " << c.begin << ".." << c.end;
}

// A small floor under the café's tilted camera: figures scaled by depth as the floor rule says,
// drawn farthest first, with sorting layers and orders above depth.
TEST_F(EngineTest, ASmallFloorIsDrawnFarthestFirstAtItsDepthScales) {
    MakeEngine();
    GameObject* cam = GameObject::Create("cam");
    cam->set_tag("MainCamera");
    cam->transform().set_position({0, 9, -12});
    cam->transform().set_localEulerAngles({35, 0, 0});
    cam->AddComponent<Camera>()->orthographicSize = 12.8f;  // 100 canvas units a world unit
    auto figure = [](const std::string& name, glm::vec3 at, int layer = 0, int order = 0) {
        GameObject* g = GameObject::Create(name);
        g->transform().set_position(at);
        g->transform().set_localScale(glm::vec3(DepthScale(at.z, 0.8f, 1, 9, 5.5f)));
        auto* s = g->AddComponent<SpriteRenderer>();
        s->sprite = "sprites/placeholder/plant_pot.svg";  // 160 x 220
        s->sortingLayer = layer;
        s->sortingOrder = order;
        return g;
    };
    // Submitted front first, so only the sort can put them right.
    figure("front", {1, 0, 5.5f});
    figure("cup on the back table", {-1, 0.5f, 9}, 0, 1);
    figure("middle", {0, 0, 7.25f});
    figure("back", {-1, 0, 9});
    figure("floor mark", {0, 0, 2}, -1);
    RenderResources resources(CAFE_CONTENT_DIR);
    HeadlessRenderBackend backend(resources);
    SceneRenderer renderer(*engine_, resources, backend);
    Frames(1);

    struct Expect {
        const char* name;
        float scale;
    };
    const Expect order[] = {
        {"floor mark", 1}, {"back", 0.8f}, {"middle", 0.9f}, {"front", 1}, {"cup on the back table", 0.8f}};
    const auto& cmds = backend.LastFrame().draw.commands();
    ASSERT_EQ(cmds.size(), std::size(order));
    float lastY = -1;
    for (size_t i = 0; i < cmds.size(); ++i) {
        const auto& q = std::get<QuadCommand>(cmds[i].what);
        EXPECT_NEAR(q.dst.w, 160 * order[i].scale, 0.5f) << order[i].name;
        EXPECT_NEAR(q.dst.h, 220 * order[i].scale, 0.5f) << order[i].name;
        // On the floor (the three figures), further back stands higher on the screen.
        if (i >= 1 && i <= 3) {
            EXPECT_GT(q.dst.y + q.dst.h / 2, lastY) << order[i].name;
            lastY = q.dst.y + q.dst.h / 2;
        }
    }
    EXPECT_GT(cmds[1].key.depth, cmds[2].key.depth);
    EXPECT_GT(cmds[2].key.depth, cmds[3].key.depth);
}

}  // namespace
