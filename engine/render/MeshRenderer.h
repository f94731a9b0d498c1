#pragma once
#include <memory>

#include "engine/core/Descriptor.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/OrthographicCamera.h"

namespace engine {

class TextureCache;

// A mesh drawn with a material at its object's place. The renderer has no depth buffer: every
// frame the vertices are turned and projected on the CPU (the object's rotation is a quaternion),
// the triangles facing away are dropped and the rest drawn farthest first. That is exact for convex
// shapes such as a sphere; the whole mesh sorts against sprites by its object's position.
class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer)
  public:
    MeshRef mesh;  // content: "Sphere" or "Quad"
    Material material;
    bool cullBackFaces = true;
    int sortingLayer = 0;
    int sortingOrder = 0;

    // A mesh made by code; a mesh with a Problem() is refused with an error line.
    void SetMesh(std::shared_ptr<const Mesh> m);

    // This renderer's triangles on a canvas of `canvasSize` units seen through `camera` (whose pixel
    // size is that canvas), coloured by the material and with its texture offset applied (a texture
    // that repeats is cut at its edges, since the backends clamp UVs to 0..1). Empty when there is
    // nothing to draw.
    TrianglesCommand BuildTriangles(const OrthographicCamera& camera, glm::vec2 canvasSize,
                                    TextureCache& textures) const;
};

// Rotates its object about a local axis at a steady rate of game time, such as a turning sphere.
// Spinners with rules of their own belong to the code that has them.
class Turntable : public Component {
    ENGINE_COMPONENT(Turntable)
  public:
    glm::vec3 axis{0, 1, 0};
    float degreesPerSecond = 30;
    void Update() override;
};

}  // namespace engine
