/*
 * Casts rays at a small set of colliders and checks which object is hit, how far away, and with
 * what normal. Objects are placed by hand, and a layer mask, a maximum distance and each object's
 * active and enabled state decide what can be hit. The later tests read masks from JSON content
 * and follow a tap from a screen point through the camera to the object under it.
 */
#include <string>

#include "engine/core/Scenes.h"
#include "engine/input/Physics.h"
#include "engine/render/Camera.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// A tap router's masks, as content writes them.
class MaskHolder : public Component {
    ENGINE_COMPONENT(MaskHolder)
  public:
    LayerMask pickups, tables;
};
// These field names are also the keys in the JSON scenes below, so renaming a field means changing
// the content too.
ENGINE_DESCRIBE(MaskHolder, Component, ENGINE_FIELD(pickups), ENGINE_FIELD(tables))

GameObject* Box(const std::string& name, glm::vec3 at, int layer, glm::vec3 size = glm::vec3(1)) {
    // The position is the box's centre, so a unit box at z = 5 has its near face at 4.5.
    GameObject* g = GameObject::Create(name);
    g->transform().set_position(at);
    g->set_layer(layer);
    g->AddComponent<BoxCollider>()->size = size;
    return g;
}

GameObject* Ball(const std::string& name, glm::vec3 at, int layer, float radius) {
    GameObject* g = GameObject::Create(name);
    g->transform().set_position(at);
    g->set_layer(layer);
    // The radius is given before scaling; the object's scale is applied by the cast.
    g->AddComponent<SphereCollider>()->radius = radius;
    return g;
}

// Along +z from the origin: a disabled box and an inactive one in front, then a table, then a wall;
// a pickup ball off to the side, a turned box, and the floor.
class Raycasts : public EngineTest {
  protected:
    void SetUp() override {
        MakeEngine();
        // This box and the inactive one share layer 8 with the table, so only their state, not the
        // mask, can keep them from being hit.
        Box("disabled", {0, 0, 2}, 8)->GetComponent<BoxCollider>()->set_enabled(false);
        Box("inactive", {0, 0, 3}, 8)->SetActive(false);
        Box("table", {0, 0, 5}, 8);
        Box("wall", {0, 0, 10}, 9, {4, 4, 1});
        GameObject* pickup = Ball("pickup", {3, 0, 5}, 10, 0.5f);
        pickup->transform().set_localScale({1, 2, 1});  // the largest scale grows the ball
        GameObject* turned = Box("turned", {-3, 0, 5}, 8);
        turned->transform().set_localEulerAngles({0, 45, 0});
        // The floor lies one unit below the forward rays, which run parallel to it and miss it.
        Box("floor", {0, -1, 0}, 11, {40, 0, 40});  // flat: a floor has no thickness
    }
};

TEST_F(Raycasts, NearestEnabledColliderOfTheMaskWithinTheDistance) {
    struct Case {
        const char* what;
        Ray ray;
        LayerMask mask;
        float maxDistance;
        const char* hit;  // "" for none
        float distance;
    };
    const Ray ahead{{0, 0, 0}, {0, 0, 1}};
    // Distances run to the near surface. The wall is at 10 - 0.5 = 9.5, or 4.5 from a start at z =
    // 5. The ball's radius becomes 0.5 * 2 = 1, so it is met at 5 - 1 = 4. The turned box shows
    // half its diagonal, the root of 0.5. The floor at y = -1 is 6 below y = 5 and 4 above y = -5.
    const Case cases[] = {
        {"nearest; disabled and inactive ones are passed through", ahead, LayerMask::Everything(), 100,
         "table", 4.5f},
        {"the mask skips the table", ahead, LayerMask::Of({9}), 100, "wall", 9.5f},
        {"a mask of no layer", ahead, LayerMask::Nothing(), 100, "", 0},
        {"short of the table", ahead, LayerMask::Everything(), 4.4f, "", 0},
        {"exactly at the table", ahead, LayerMask::Everything(), 4.5f, "table", 4.5f},
        {"starting inside the table finds the wall",
         {{0, 0, 5}, {0, 0, 1}},
         LayerMask::Everything(),
         100,
         "wall",
         4.5f},
        {"behind the origin is not hit", {{0, 0, 12}, {0, 0, 1}}, LayerMask::Everything(), 100, "", 0},
        {"a ball grows with its largest scale",
         {{3, 0, 0}, {0, 0, 1}},
         LayerMask::Everything(),
         100,
         "pickup",
         4},
        {"a turned box shows its corner",
         {{-3, 0, 0}, {0, 0, 1}},
         LayerMask::Everything(),
         100,
         "turned",
         5 - std::sqrt(0.5f)},
        {"a long direction still measures world units",
         {{0, 0, 0}, {0, 0, 10}},
         LayerMask::Everything(),
         100,
         "table",
         4.5f},
        {"down onto the flat floor", {{7, 5, 7}, {0, -1, 0}}, LayerMask::Of({11}), 100, "floor", 6},
        {"the floor from below", {{7, -5, 7}, {0, 1, 0}}, LayerMask::Of({11}), 100, "floor", 4},
    };
    for (const Case& c : cases) {
        // A new hit for each case, so a miss cannot show the object of the case before.
        RaycastHit hit;
        const bool found = Physics::Raycast(c.ray, hit, c.maxDistance, c.mask);
        // An empty name starts with the zero character, which marks a case that expects a miss.
        EXPECT_EQ(found, *c.hit != 0) << c.what;
        // The overload that fills in no hit has to agree with the one that does.
        EXPECT_EQ(Physics::Raycast(c.ray, c.maxDistance, c.mask), found) << c.what;
        if (!found) {
            EXPECT_EQ(hit.gameObject(), nullptr) << c.what;
            continue;
        }
        ASSERT_NE(hit.gameObject(), nullptr) << c.what;
        EXPECT_EQ(hit.gameObject()->name(), c.hit) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        // Distance counts world units, so the direction is brought to length one first: along
        // (0,0,10) the table is still 4.5 away, not 0.45.
        const Ray unit{c.ray.origin, glm::normalize(c.ray.direction)};
        EXPECT_NEAR(glm::distance(hit.point, unit.GetPoint(hit.distance)), 0, 1e-4f) << c.what;
        // A negative product means the two point against each other. For the flat floor the normal
        // therefore has to depend on the side the ray comes from.
        EXPECT_LT(glm::dot(hit.normal, unit.direction), 0) << c.what << ": the normal faces the ray";
    }
}

TEST_F(Raycasts, SwitchingCollidersAndObjectsChangesWhatIsHitAndHitsForgetTheDead) {
    const Ray ahead{{0, 0, 0}, {0, 0, 1}};
    RaycastHit hit;
    // At z = 2 this box is now the nearest. No frame runs before the cast, so the switch has to
    // count at once.
    GameObject::Find("disabled")->GetComponent<BoxCollider>()->set_enabled(true);
    ASSERT_TRUE(Physics::Raycast(ahead, hit));
    EXPECT_EQ(hit.gameObject()->name(), "disabled");
    GameObject* disabled = hit.gameObject();
    disabled->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ahead, hit));
    EXPECT_EQ(hit.gameObject()->name(), "table");
    // A hit kept past the frame reads null once its object is gone.
    Destroy(hit.gameObject());
    // One frame lets the destruction take effect. The same hit, not cast again, must then give
    // null, which a stored bare pointer could not do.
    Frames(1);
    EXPECT_EQ(hit.gameObject(), nullptr);
    ASSERT_TRUE(Physics::Raycast(ahead, hit));
    EXPECT_EQ(hit.gameObject()->name(), "wall");
}

TEST_F(EngineTest, LayerMasksAreWrittenAsBitsOrAsListsOfLayers) {
    WriteContent("scenes/S.json", R"({"objects": [{"name": "router", "layer": 5,
        "components": [{"type": "MaskHolder", "fields": {"pickups": [8, 10], "tables": 512}}]}]})");
    WriteContent("scenes/Bad.json",
                 R"({"objects": [{"components": [{"type": "MaskHolder", "fields": {"pickups": [32]}}]}]})");
    MakeEngine();
    ASSERT_TRUE(SceneManager::LoadSceneNow("S"));
    const MaskHolder* m = FindObjectOfType<MaskHolder>();
    // The list sets bits 8 and 10. The plain number 512 is 2 to the power 9, so it holds layer 9
    // and not 8.
    EXPECT_EQ(m->pickups, LayerMask::Of({8, 10}));
    EXPECT_TRUE(m->tables.Contains(9));
    EXPECT_FALSE(m->tables.Contains(8));
    EXPECT_EQ(m->gameObject()->layer(), 5);
    bool reported = false;
    // The bad scene is checked, not loaded. Layer 32 is the first number past the end, as a mask
    // has bits 0 to 31.
    for (const ContentError& e : engine_->content().Check(engine_->content().ScenePath("Bad"), true))
        reported = reported || e.message.find("a list of layers 0..31") != std::string::npos;
    EXPECT_TRUE(reported);
}

// The tap path: a screen point through the main camera, tilted over the floor, finds the object
// drawn at that point, wherever the camera has been moved, turned or zoomed to.
TEST_F(EngineTest, ATapThroughTheCameraFindsTheObjectDrawnUnderIt) {
    MakeEngine();
    GameObject* cam = GameObject::Create("cam");
    cam->set_tag("MainCamera");
    Camera* camera = cam->AddComponent<Camera>();
    GameObject* table = Box("table", {2, 0.5f, 4}, 8);
    // This box is on the same layer as the table and mirrored in x, so the mask alone cannot pick
    // the right one.
    Box("other", {-2, 0.5f, 4}, 8);
    Camera::SetScreenSize({1440, 2560});
    struct Pose {
        glm::vec3 position, euler;
        float size;
    };
    for (const Pose& pose : {Pose{{0, 18.8f, -20}, {35, 0, 0}, 13.6f},
                             Pose{{5, 58.8f, -30}, {50, -10, 0}, 30}, Pose{{0, 10, -6}, {35, 20, 5}, 6}}) {
        cam->transform().set_position(pose.position);
        cam->transform().set_localEulerAngles(pose.euler);
        camera->orthographicSize = pose.size;
        // The camera is found through its MainCamera tag, and changing its pose must not lose it.
        ASSERT_EQ(Camera::main(), camera);
        const glm::vec3 onScreen = camera->WorldToScreenPoint(table->transform().position());
        // World and screen round-trip, the screen point's z being the depth along the view.
        const glm::vec3 back = camera->ScreenToWorldPoint(onScreen);
        EXPECT_NEAR(glm::distance(back, table->transform().position()), 0, 1e-3f);
        RaycastHit hit;
        // Only x and y are passed on, as a tap has no depth; the ray has to find the box by
        // itself.
        ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({onScreen.x, onScreen.y}), hit, 100,
                                     LayerMask::Of({8})));
        EXPECT_EQ(hit.gameObject(), table);
        // A point on the surface of a unit box is between 0.5 and about 0.87 from its centre,
        // which the tolerance of 0.4 covers.
        EXPECT_NEAR(glm::length(hit.point - table->transform().position()), 0.5f, 0.4f) << "on the box";
    }
}

}  // namespace
