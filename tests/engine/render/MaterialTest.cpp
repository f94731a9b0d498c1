/*
 * Tests how a mesh's material gets from scene JSON, through lookups by property name, to drawn
 * pixels. The first two tests write a scene into the content, make an engine and then read back
 * either the loaded components or the list of content errors. The pixel tests share a fixture that
 * builds one camera and one tile in code; each case replaces the tile's material, draws a frame
 * with the headless backend and compares single pixels with expected colours. Content has to be
 * written before the engine that reads it is made.
 */
#include <cstdlib>

#include "engine/core/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Something content binds to a material property by name (an animated or editor-bound value).
class MaterialBinding : public Component {
    ENGINE_COMPONENT(MaterialBinding)
  public:
    // Content gives this as a string such as "_OffsetX". Loading resolves it to a property of a
    // known kind, and a name that is no material property becomes a content error.
    MaterialProperty property;
};
ENGINE_DESCRIBE(MaterialBinding, Component, ENGINE_FIELD(property))

constexpr const char* kTwoHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
    R"(<rect width="32" height="64" fill="#ff0000"/><rect x="32" width="32" height="64" fill="#0000ff"/></svg>)";

TEST_F(EngineTest, AMaterialIsReadFromContentAndChangedByPropertyName) {
    WriteContent("scenes/S.json", R"({"objects": [
      {"name": "water", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Quad", "material": {
          "mainTexture": "sprites/water.svg", "color": "#FF800080", "blend": "additive", "mainTextureOffset": [0.25, 0]}}}]},
      {"name": "bound", "components": [{"type": "MaterialBinding", "fields": {"property": "_OffsetX"}}]}]})");
    MakeEngine();
    ASSERT_TRUE(SceneManager::LoadSceneNow("S"));
    MeshRenderer* water = FindObjectOfType<MeshRenderer>();
    ASSERT_NE(water, nullptr);
    Material& m = water->material;
    EXPECT_EQ(m.mainTexture, "sprites/water.svg");
    EXPECT_EQ(m.blend, BlendMode::Additive);
    EXPECT_EQ(m.mainTextureOffset, glm::vec2(0.25f, 0));
    // The colour's last hex pair is its alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(m.color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(FindObjectOfType<MaterialBinding>()->property.kind, MaterialProperty::Kind::Float);

    // Each name lands on its field of the record, and reads back.
    m.SetFloat("_OffsetY", 0.5f);
    m.SetFloat("_Alpha", 0.25f);
    // SetColor writes all four channels, so the alpha of 0.25 just set through "_Alpha" goes back
    // to 1 here. The whole-colour check below expects that 1, and "_Alpha" has to be set again
    // before alpha is read back as 0.25.
    m.SetColor("_Color", {0.1f, 0.2f, 0.3f, 1});
    m.SetTexture("_MainTex", "sprites/calm.svg");
    // The offset is replaced whole, so the y of 0.5 written through "_OffsetY" is passed back in
    // to keep it.
    m.SetTextureOffset("_MainTex", {0.75f, m.mainTextureOffset.y});
    EXPECT_EQ(m.mainTextureOffset, glm::vec2(0.75f, 0.5f));
    EXPECT_EQ(m.GetFloat("_OffsetX"), 0.75f);
    EXPECT_EQ(m.color, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(m.GetTexture("_MainTex"), "sprites/calm.svg");
    m.SetFloat("_Alpha", 0.25f);
    EXPECT_EQ(m.GetColor("_Color").a, 0.25f);
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_FALSE(m.HasProperty("_Glossiness"));

    // A name outside the table, or of another kind, changes nothing and says so.
    const Material before = m;
    m.SetFloat("_Glossiness", 1);
    m.SetFloat("_Color", 1);
    m.SetColor("_MainTex", {});
    // Reading an unknown name gives 0 instead of failing.
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0);
    EXPECT_EQ(m, before);
    // The log identifies a material by its main texture, which is the one set above, not the one
    // loaded from the scene.
    EXPECT_TRUE(LogHas("the material of sprites/calm.svg has no property \"_Glossiness\""));
    EXPECT_TRUE(LogHas("\"_Color\" of the material of sprites/calm.svg is a colour, not a float"));

    // Each renderer owns its material: a copy's change stays on the copy.
    MeshRenderer* copy = Instantiate(water);
    copy->material.SetColor("_Color", {1, 0, 0, 1});
    EXPECT_EQ(water->material, before);
}

TEST_F(EngineTest, UnknownMaterialAndMeshNamesAreContentErrors) {
    struct Case {
        const char* fields;
        const char* path;
        const char* message;
    };
    // Each row is the body of a "fields" object, the path the error must carry and a part of its
    // message.
    const Case cases[] = {
        {R"("mesh": "Cube")", "/objects/0/components/0/fields/mesh", "no mesh named \"Cube\""},
        {R"("material": {"blend": "screen"})", "/objects/0/components/0/fields/material/blend",
         "expected a blend"},
        {R"("material": {"shininess": 1})", "/objects/0/components/0/fields/material/shininess",
         "no field \"shininess\""},
    };
    for (const Case& c : cases) {
        WriteContent("scenes/Bad.json",
                     std::string(R"({"objects": [{"components": [{"type": "MeshRenderer", "fields": {)") +
                         c.fields + "}}]}]}");
        // A new engine each round makes the check read the scene just overwritten, not the one
        // from the row before.
        MakeEngine();
        bool found = false;
        // One matching error is enough, so other errors raised by the same row do not fail the
        // test.
        for (const ContentError& e : engine_->content().CheckAll())
            found = found || (e.path == c.path && e.message.find(c.message) != std::string::npos);
        EXPECT_TRUE(found) << c.fields;
    }
    WriteContent(
        "scenes/Bad.json",
        R"({"objects": [{"components": [{"type": "MaterialBinding", "fields": {"property": "_Glossiness"}}]}]})");
    MakeEngine();
    const auto errors = engine_->content().CheckAll();
    // ASSERT leaves the test on a wrong count, so errors[0] below is not read from an empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("no material property \"_Glossiness\""), std::string::npos)
        << errors[0].ToString();
}

// The material reaches the pixels: its tint and blend against a grey background, and its texture
// offset, with the texture repeating across the quad's edge.
class MaterialPixels : public EngineTest {
  protected:
    void SetUp() override {
        WriteContent("sprites/halves.svg", kTwoHalves);
        MakeEngine();
        GameObject* cam = GameObject::Create("cam");
        cam->set_tag("MainCamera");
        cam->transform().set_position({0, 0, -10});
        Camera* camera = cam->AddComponent<Camera>();
        // Half the view's height: 10 units fill 2560 pixels, so one unit is 256 pixels.
        camera->orthographicSize = 5;
        camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
        GameObject* g = GameObject::Create("tile");
        g->transform().set_localScale({4, 4, 1});  // 1024 x 1024 pixels about the centre
        quad = g->AddComponent<MeshRenderer>();
        quad->mesh = {"Quad", Mesh::Builtin("Quad")};
    }
    // Draws one frame and returns its picture. The renderer joins the engine to the backend, so it
    // must exist before the frame runs, and the image is taken after it.
    Image Shot() {
        HeadlessRenderBackend backend(resources);
        SceneRenderer renderer(*engine_, resources, backend);
        Frames(1);
        Image image = backend.RenderToImage();
        // The file is named after the running test, so all the shots of one test go to the same
        // path.
        if (const char* dir = std::getenv("CAFE_SHOT_DIR"))
            SavePng(image, std::string(dir) + "/" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        return image;
    }
    MeshRenderer* quad = nullptr;
    // Built with the fixture, after the base class that holds dir_ but before SetUp runs, so
    // halves.svg is not yet written at this point.
    RenderResources resources{(dir_).string()};
};

TEST_F(MaterialPixels, TintAndBlendModeCombineWithWhatIsBelow) {
    struct Case {
        BlendMode blend;
        Color tint;
        Rgba8 expected;  // over grey 0.5
    };
    // Worked on the red channel over 0.5 grey: alpha at 0.5 gives 0.6 * 0.5 + 0.5 * 0.5 = 0.55, or
    // 140; opaque ignores the tint's alpha and gives 0.6, or 153; additive gives 1.1, which clamps
    // to 255; multiply gives 0.3, or 77.
    const Case cases[] = {
        {BlendMode::Alpha, {0.6f, 0.2f, 0.2f, 1}, {153, 51, 51, 255}},
        {BlendMode::Alpha, {0.6f, 0.2f, 0.2f, 0.5f}, {140, 89, 89, 255}},
        {BlendMode::Opaque, {0.6f, 0.2f, 0.2f, 0.5f}, {153, 51, 51, 255}},
        {BlendMode::Additive, {0.6f, 0.2f, 0.2f, 1}, {255, 179, 179, 255}},
        {BlendMode::Multiply, {0.6f, 0.2f, 0.2f, 1}, {77, 26, 26, 255}},
    };
    for (const Case& c : cases) {
        // Start from a default material so that nothing set by the previous case carries over.
        quad->material = Material{};
        quad->material.color = c.tint;
        quad->material.blend = c.blend;
        const Rgba8 got = Shot().At(720, 1280);
        // The largest difference over red, green and blue; alpha is not compared.
        const int d = std::max(
            {std::abs(got.r - c.expected.r), std::abs(got.g - c.expected.g), std::abs(got.b - c.expected.b)});
        EXPECT_LE(d, 3) << "blend " << static_cast<int>(c.blend) << " got " << int(got.r) << "," << int(got.g)
                        << "," << int(got.b);
    }
}

TEST_F(MaterialPixels, TheTextureOffsetShiftsAndRepeatsTheTexture) {
    struct Case {
        glm::vec2 offset;
        Rgba8 left, right;  // a quarter in from each side of the tile
    };
    const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    // The sample points lie at u 0.25 and 0.75. An offset of 0.5 moves them to 0.75 (blue) and
    // 1.25, which repeats as 0.25 (red). Offsets of 1.5 and -0.5 land on the same halves, and the
    // 0.3 in y changes nothing because the picture varies only along x.
    const Case cases[] = {
        {{0, 0}, red, blue}, {{0.5f, 0}, blue, red}, {{1.5f, 0.3f}, blue, red}, {{-0.5f, 0}, blue, red}};
    for (const Case& c : cases) {
        quad->material = Material{};
        quad->material.mainTexture = "sprites/halves.svg";
        quad->material.mainTextureOffset = c.offset;
        const Image image = Shot();
        // The tile spans x 208 to 1232, so these are 464 and 976, well away from its edges and
        // from the colour seam at 720.
        for (auto [x, want] : {std::pair{720 - 256, c.left}, std::pair{720 + 256, c.right}}) {
            const Rgba8 got = image.At(x, 1280);
            // Red and blue alone tell the two halves apart, so green is only printed.
            EXPECT_TRUE(std::abs(got.r - want.r) < 8 && std::abs(got.b - want.b) < 8)
                << "offset " << c.offset.x << "," << c.offset.y << " at x " << x << " got " << int(got.r)
                << "," << int(got.g) << "," << int(got.b);
        }
    }
}

}  // namespace
