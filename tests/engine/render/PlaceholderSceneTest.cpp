#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderTestSupport.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/OrthographicCamera.h"

// The placeholder art laid out as a café floor: sprites placed by the tilted camera and drawn in
// depth order. It pins camera, sort and backend together; set CAFE_SHOT_DIR to keep the picture.

using engine::OrthographicCamera;
using engine::QuadCommand;
using engine::Rgba;

namespace {
struct Scene {
    OrthographicCamera camera;
    engine::RenderFrame frame;
    glm::vec2 frontTableAnchor;  // canvas point of the front table of the pushed-together pair
};

glm::vec2 ToCanvas(const OrthographicCamera& cam, const glm::vec3& world) {
    const glm::vec3 s = cam.WorldToScreenPoint(world);
    return {s.x, cam.pixelSize.y - s.y};  // screen y runs up, canvas y runs down
}

// A sprite standing on the floor: its bottom centre on the world point, at its authored size.
void AddStanding(Scene& scene, engine::TextureCache& textures, const char* path, glm::vec3 world,
                 float nearer = 0) {
    const engine::TextureId id = textures.Load(path);
    const glm::vec2 size = textures.Find(id)->authoredSize;
    const glm::vec2 foot = ToCanvas(scene.camera, world);
    scene.frame.draw.Add(
        {0, 0, scene.camera.Depth(world) - nearer},
        QuadCommand{.texture = id, .dst = {foot.x - size.x / 2, foot.y - size.y, size.x, size.y}});
}

Scene BuildCafe(engine::RenderResources& resources) {
    Scene scene;
    OrthographicCamera& cam = scene.camera;
    cam.rotation = glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0));
    cam.orthographicSize = 13.6f;
    cam.position = glm::vec3(0, 0, 4) - cam.forward() * 40.0f;
    scene.frame.background = {0.96f, 0.91f, 0.84f, 1};

    // Floor boards as one mesh, under everything.
    engine::TrianglesCommand floor;
    const Rgba light{0.87f, 0.74f, 0.58f, 1}, dark{0.82f, 0.68f, 0.52f, 1};
    for (int x = -8; x < 8; x += 2)
        for (int z = -20; z < 28; z += 2) {
            const Rgba c = ((x + z) / 2) % 2 ? light : dark;
            const glm::vec2 a = ToCanvas(cam, {x, 0, z}), b = ToCanvas(cam, {x + 2, 0, z}),
                            d = ToCanvas(cam, {x, 0, z + 2}), e = ToCanvas(cam, {x + 2, 0, z + 2});
            for (glm::vec2 p : {a, b, e, a, e, d}) floor.vertices.push_back({p, c, {0, 0}});
        }
    scene.frame.draw.Add({-1, 0, 0}, std::move(floor));

    engine::TextureCache& textures = resources.textures();
    const char* table = "sprites/placeholder/table_round.svg";
    const char* cup = "sprites/placeholder/coffee_cup.svg";
    // Submitted front to back on purpose: the sort must put them back to front.
    const glm::vec3 tables[] = {{0, 0, -8}, {0, 0, -6}, {-4, 0, 0}, {4, 0, 0}, {-4, 0, 8}, {4, 0, 8}};
    for (const glm::vec3& t : tables) {
        AddStanding(scene, textures, table, t);
        // The cup stands on the table top, a little nearer than the table so it sorts in front.
        const glm::vec2 foot = ToCanvas(cam, t);
        const engine::TextureId cupId = textures.Load(cup);
        scene.frame.draw.Add(
            {0, 0, cam.Depth(t) - 0.01f},
            QuadCommand{.texture = cupId, .dst = {foot.x - 60, foot.y - 194 - 104, 120, 120}});
    }
    scene.frontTableAnchor = ToCanvas(cam, tables[0]);
    AddStanding(scene, textures, "sprites/placeholder/plant_pot.svg", {-6, 0, 14});
    AddStanding(scene, textures, "sprites/placeholder/plant_pot.svg", {6, 0, 14});

    // A header on the UI layer.
    scene.frame.draw.Add({10, 0, 0},
                         engine::FilledRectCommand{{0, 0, 1440, 260}, {0.36f, 0.24f, 0.17f, 0.92f}});
    scene.frame.draw.Add({10, 1, 0}, engine::TextCommand{.font = resources.text().Font(engine::fonts::kSans),
                                                         .size = 110,
                                                         .color = {0.98f, 0.94f, 0.86f, 1},
                                                         .text = "Placeholder café",
                                                         .box = {0, 0, 1440, 260},
                                                         .hAlign = engine::HAlign::Center,
                                                         .vAlign = engine::VAlign::Middle});
    return scene;
}
}  // namespace

TEST(PlaceholderScene, TablesFurtherBackAreDrawnBehind) {
    engine::RenderResources resources;
    engine::HeadlessRenderBackend backend(resources);
    Scene scene = BuildCafe(resources);
    const glm::vec2 front = scene.frontTableAnchor;
    backend.Present(std::move(scene.frame));

    // The back table of the pair is drawn before the front one.
    int backIndex = -1, frontIndex = -1, i = 0;
    for (const auto& c : backend.LastFrame().draw.commands()) {
        if (const auto* q = std::get_if<QuadCommand>(&c.what)) {
            const float bottom = q->dst.y + q->dst.h;
            if (q->dst.w == 320 && std::abs(bottom - front.y) < 1) frontIndex = i;
            if (q->dst.w == 320 && bottom < front.y - 50 && std::abs(q->dst.x + 160 - front.x) < 1 &&
                backIndex < 0)
                backIndex = i;
        }
        ++i;
    }
    ASSERT_GE(backIndex, 0);
    ASSERT_GE(frontIndex, 0);
    EXPECT_LT(backIndex, frontIndex);

    const engine::Image shot = backend.RenderToImage();
    if (const char* dir = std::getenv("CAFE_SHOT_DIR"))
        engine::SavePng(shot, std::string(dir) + "/placeholder_cafe.png");
    // The front table's top, where the back table's translucent shadow lies behind it: drawn in the
    // wrong order, the shadow would darken the top.
    const engine::Rgba8 top = shot.At(static_cast<int>(front.x - 80), static_cast<int>(front.y - 150));
    EXPECT_NEAR(top.r, 0xdc, 3);
    EXPECT_NEAR(top.g, 0x9a, 3);
    EXPECT_NEAR(top.b, 0x62, 3);
}
