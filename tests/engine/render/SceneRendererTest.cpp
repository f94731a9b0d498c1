/*
 * Builds small scenes out of GameObjects, runs engine frames over them and checks which draw
 * commands reach the backend and which camera counts as the main one. The drawing tests hand a
 * SceneRenderer the engine, the resources and a headless backend; from then on Frames() alone
 * makes it draw, and LastFrame() gives the commands back. Each of these objects takes the earlier
 * ones by reference, hence their order.
 */
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

TEST_F(EngineTest, SceneSpritesAreProjectedSizedAndDrawnFarthestFirst) {
    MakeEngine();
    GameObject* cam = GameObject::Create("cam");
    cam->set_tag("MainCamera");
    cam->transform().set_position({0, 9, -12});
    cam->transform().set_localEulerAngles({35, 0, 0});
    // Half the view's height in world units: 2560 canvas units over 2 * 12.8 gives the 100, so the
    // 2 by 1 sprites must come out 200 by 100.
    cam->AddComponent<Camera>()->orthographicSize = 12.8f;  // 100 canvas units a world unit
    auto sprite = [](const std::string& name, glm::vec3 at) {
        GameObject* g = GameObject::Create(name);
        g->transform().set_position(at);
        auto* s = g->AddComponent<SpriteRenderer>();
        s->sprite = "sprites/placeholder/table_round.svg";
        s->size = {2, 1};
        return s;
    };
    // The nearer one is created first, so creation order alone would give the opposite of the
    // order checked below.
    SpriteRenderer* front = sprite("front", {0, 0, -2});
    SpriteRenderer* back = sprite("back", {0, 0, 4});
    sprite("hidden", {1, 0, 0})->gameObject()->SetActive(false);
    RenderResources resources(CAFE_CONTENT_DIR);
    HeadlessRenderBackend backend(resources);
    SceneRenderer renderer(*engine_, resources, backend);
    Frames(1);
    const auto& cmds = backend.LastFrame().draw.commands();
    ASSERT_EQ(cmds.size(), 2u);
    auto quad = [&](size_t i) { return std::get<QuadCommand>(cmds[i].what); };
    // Farther along the camera's view is drawn first and sits higher on the canvas.
    EXPECT_GT(cmds[0].key.depth, cmds[1].key.depth);
    // The two are 6 units apart in z; under a 35 degree pitch that makes about 6 * sin 35 = 3.4
    // units of height, some 344 canvas units.
    EXPECT_LT(quad(0).dst.y, quad(1).dst.y);
    EXPECT_NEAR(quad(1).dst.w, 200, 0.5);
    EXPECT_NEAR(quad(1).dst.h, 100, 0.5);
    EXPECT_NEAR(quad(1).dst.x + quad(1).dst.w / 2, 720, 0.5);  // centred under a centred camera
    // Tint and flips follow the component; a disabled one is not drawn.
    front->color = {1, 0, 0, 0.5f};
    front->flipX = true;
    back->set_enabled(false);
    Frames(1);
    ASSERT_EQ(backend.LastFrame().draw.commands().size(), 1u);
    const auto q = std::get<QuadCommand>(backend.LastFrame().draw.commands()[0].what);
    EXPECT_EQ(q.tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_TRUE(q.flipX);
}

}  // namespace

namespace {

TEST_F(EngineTest, MainCameraFollowsEnablingTagsAndDestruction) {
    MakeEngine();
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* plain = GameObject::Create("plain");
    Camera* first = plain->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    // Of two, the one tagged wins, though it comes later in the scene.
    GameObject* tagged = GameObject::Create("tagged");
    tagged->set_tag("MainCamera");
    Camera* second = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), second);
    // No frame runs between these steps, so main() must answer at once when a component is
    // switched or an object made inactive.
    second->set_enabled(false);
    EXPECT_EQ(Camera::main(), first);
    second->set_enabled(true);
    plain->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    Destroy(tagged);
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);  // the other is still inactive
    plain->SetActive(true);
    EXPECT_EQ(Camera::main(), first);
}

TEST_F(EngineTest, AHeadlessBackendNotRecordingBuildsOnlyTheFramesAskedFor) {
    MakeEngine();
    GameObject::Create("cam")->AddComponent<Camera>();
    auto* s = GameObject::Create("cup")->AddComponent<SpriteRenderer>();
    s->sprite = "sprites/placeholder/coffee_cup.svg";
    RenderResources resources(CAFE_CONTENT_DIR);
    HeadlessRenderBackend::Options o;
    o.recordEveryFrame = false;
    HeadlessRenderBackend backend(resources, o);
    SceneRenderer renderer(*engine_, resources, backend);
    Frames(3);
    EXPECT_EQ(backend.framesPresented(), 0);
    backend.WantNextFrame();
    // Two frames for one request: a count of 1 shows that the request covers a single frame and
    // does not turn recording on.
    Frames(2);
    EXPECT_EQ(backend.framesPresented(), 1);
    EXPECT_EQ(backend.LastFrame().draw.size(), 1u);
}

}  // namespace
