/*
 * Tests which triangles of a mesh are drawn and how its rotation shows on screen. The fixture sets
 * up one camera and one mesh renderer, and the tests look at them in two ways: by counting the
 * vertices in the triangle command the renderer builds, which needs no drawing, or by rendering a
 * frame and reading pixels. Each test gives the renderer its mesh first, since the fixture leaves
 * it without one.
 */
#include <cstdlib>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

::testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance = 3) {
    const int d = std::max(
        {std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ") wanted ("
           << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ")";
}

// A camera at the origin's front looking along +z, and one mesh in front of it.
class MeshScene : public EngineTest {
  protected:
    void SetUp() override {
        MakeEngine();
        GameObject* cam = GameObject::Create("cam");
        cam->set_tag("MainCamera");
        cam->transform().set_position({0, 0, -10});
        Camera* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
        GameObject* g = GameObject::Create("mesh");
        g->transform().set_localScale(glm::vec3(4));  // a sphere 2 units (512 pixels) in radius
        mesh = g->AddComponent<MeshRenderer>();
    }
    // Builds the triangles that would be drawn, without drawing them. The screen size is set first
    // because no frame has run to do it and the camera's projection is read right after. The
    // result has three vertices for each triangle kept, with none shared.
    TrianglesCommand Build() {
        Camera::SetScreenSize(kReferenceCanvas);
        return mesh->BuildTriangles(Camera::main()->Projection(), kReferenceCanvas, resources.textures());
    }
    // Draws one frame and returns the picture (CAFE_SHOT_DIR keeps a copy).
    Image Shot() {
        HeadlessRenderBackend backend(resources);
        SceneRenderer renderer(*engine_, resources, backend);
        Frames(1);
        Image image = backend.RenderToImage();
        if (const char* dir = std::getenv("CAFE_SHOT_DIR"))
            SavePng(image, std::string(dir) + "/" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        return image;
    }
    // The pixel dx to the right of the canvas centre, which is where the mesh's origin falls.
    Rgba8 Centre(const Image& image, float dx = 0) const {
        return image.At(static_cast<int>(720 + dx), 1280);
    }
    MeshRenderer* mesh = nullptr;
    RenderResources resources{CAFE_CONTENT_DIR};
};

// Whatever the sphere's turn, a triangle is drawn exactly when it faces the camera: checked here in
// 3D, with each triangle's outward normal, against the renderer's test of its winding on screen.
TEST_F(MeshScene, TheSphereDrawsOnlyTheTrianglesFacingTheCamera) {
    mesh->mesh = {"Sphere", Mesh::Builtin("Sphere")};
    // The renderer's mesh pointer keeps this object alive, so the mesh must not be replaced while
    // m is in use.
    const Mesh& m = *mesh->mesh.mesh;
    Transform& t = mesh->transform();
    for (const glm::quat& turn :
         {glm::quat(1, 0, 0, 0), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)),
          glm::angleAxis(glm::radians(37.0f), glm::normalize(glm::vec3(1, 1, 0))),
          Transform::Euler({20, 130, 10})}) {
        t.set_localRotation(turn);
        int facing = 0, edgeOn = 0;
        for (size_t i = 0; i < m.triangles.size(); i += 3) {
            const glm::vec3 a = t.TransformPoint(m.vertices[m.triangles[i]]);
            const glm::vec3 b = t.TransformPoint(m.vertices[m.triangles[i + 1]]);
            const glm::vec3 c = t.TransformPoint(m.vertices[m.triangles[i + 2]]);
            // The direction from the sphere's centre to the triangle's middle stands in for its
            // normal. That holds only for a sphere centred on its transform and scaled evenly.
            const glm::vec3 outward = glm::normalize((a + b + c) / 3.0f - t.position());
            const float toCamera = -outward.z;  // the camera looks along +z
            // Since that normal is approximate, triangles within about 4.6 degrees of edge-on
            // (asin 0.08) may go either way. They are counted apart and only widen the upper bound
            // on what is drawn.
            if (std::abs(toCamera) < 0.08f)
                ++edgeOn;
            else if (toCamera > 0)
                ++facing;
        }
        const size_t drawn = Build().vertices.size() / 3;
        EXPECT_GE(drawn, static_cast<size_t>(facing));
        EXPECT_LE(drawn, static_cast<size_t>(facing + edgeOn));
        EXPECT_LT(drawn, m.triangles.size() / 3 * 0.6) << "about half the sphere is culled";
    }
    // With culling off, each index yields one vertex, so the two sizes must be equal.
    mesh->cullBackFaces = false;
    EXPECT_EQ(Build().vertices.size(), m.triangles.size());
}

TEST_F(MeshScene, AQuadShowsItsFrontAndHidesItsBack) {
    mesh->mesh = {"Quad", Mesh::Builtin("Quad")};
    struct Case {
        float yaw;
        bool cull;
        size_t triangles;
    };
    // The quad's front faces the camera unturned. At 180 degrees its back does, so it is drawn
    // only with culling off; at 90 it is edge-on and gives nothing; at -60 the front still leans
    // towards the camera (cos 60 = 0.5), so both triangles stay.
    for (const Case& c :
         {Case{0, true, 2}, Case{180, true, 0}, Case{180, false, 2}, Case{90, true, 0}, Case{-60, true, 2}}) {
        mesh->transform().set_localEulerAngles({0, c.yaw, 0});
        mesh->cullBackFaces = c.cull;
        EXPECT_EQ(Build().vertices.size(), c.triangles * 3)
            << "turned " << c.yaw << (c.cull ? " culled" : "");
    }
}

// The sphere is turned on the CPU by its quaternion: a hemisphere painted red at the front shows red
// at the centre, and blue (the back) once turned half round about either axis.
TEST_F(MeshScene, TurningTheSphereByAQuaternionBringsItsBackToTheFront) {
    // A copy of the sphere, so the colours are added to a mesh that belongs to this test.
    auto painted = std::make_shared<Mesh>(*Mesh::Sphere(16, 32));
    // Colours pair with vertices by index, so one is pushed per vertex in order. The camera sits
    // at z -10, which makes negative z the near side, painted red.
    for (const glm::vec3& v : painted->vertices)
        painted->colors.push_back(v.z < 0 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    mesh->SetMesh(painted);
    struct Case {
        glm::quat turn;
        Rgba8 centre;
    };
    // A half turn about y or x swaps the sign of z and brings blue to the front. A turn about z
    // leaves z as it was, so the centre stays red.
    for (const Case& c : {Case{glm::quat(1, 0, 0, 0), {255, 0, 0, 255}},
                          Case{glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)), {0, 0, 255, 255}},
                          Case{glm::angleAxis(glm::radians(180.0f), glm::vec3(1, 0, 0)), {0, 0, 255, 255}},
                          Case{glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)), {255, 0, 0, 255}}}) {
        mesh->transform().set_localRotation(c.turn);
        const Image image = Shot();
        EXPECT_TRUE(Near(Centre(image), c.centre));
        // The ball reaches 512 pixels from the centre; 650 is past it, and x 1370 is still inside
        // the 1440-pixel canvas.
        EXPECT_TRUE(Near(Centre(image, 650), {128, 128, 128, 255})) << "outside the ball: the background";
    }
}

TEST_F(MeshScene, AMeshWithBadIndicesIsRefused) {
    auto bad = std::make_shared<Mesh>();
    bad->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    bad->triangles = {0, 1, 3};
    mesh->SetMesh(bad);
    EXPECT_EQ(mesh->mesh.mesh, nullptr);
    EXPECT_TRUE(LogHas("outside its 3 vertices"));
    // With the mesh refused, building must cope with a null mesh and give an empty command.
    EXPECT_TRUE(Build().vertices.empty());
}

}  // namespace
