#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Descriptor.h"

namespace engine {

// Triangles in an object's local space. Seen from its front a triangle runs clockwise (the winding
// the scenes' art tools export), which is what back-face culling keeps. UVs run 0..1 over the
// texture from its top left. Meshes are shared and never change once made.
struct Mesh {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;   // one per vertex, or none
    std::vector<Color> colors;   // one per vertex, or none (white)
    std::vector<int> triangles;  // three vertex indices a triangle

    // Empty when the mesh is sound, else what is wrong with it.
    std::string Problem() const;

    // A sphere of radius 0.5 about the origin. The texture wraps once around it as a map of the
    // world (longitude across, north at the top), its middle facing -z (towards an unturned camera).
    static std::shared_ptr<const Mesh> Sphere(int rings = 24, int segments = 48);
    // A 1 x 1 square in the xy plane about the origin, facing -z.
    static std::shared_ptr<const Mesh> Quad();
    // The meshes content names: "Sphere" and "Quad". Null for any other name.
    static std::shared_ptr<const Mesh> Builtin(std::string_view name);
};

// A mesh as a field: content names a built-in mesh; code may set any mesh.
struct MeshRef {
    std::string name;
    std::shared_ptr<const Mesh> mesh;
    bool operator==(const MeshRef&) const = default;
};

template <>
struct FieldCodec<MeshRef> {
    static void read(MeshRef& v, const nlohmann::json& j, ReadContext& ctx);
    static void copy(MeshRef& d, const MeshRef& s, const CopyContext&) { d = s; }
};

}  // namespace engine
