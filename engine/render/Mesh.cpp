#include "engine/render/Mesh.h"

#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

namespace engine {

std::string Mesh::Problem() const {
    if (!uv.empty() && uv.size() != vertices.size())
        return std::to_string(uv.size()) + " UVs for " + std::to_string(vertices.size()) + " vertices";
    if (!colors.empty() && colors.size() != vertices.size())
        return std::to_string(colors.size()) + " colours for " + std::to_string(vertices.size()) +
               " vertices";
    if (triangles.size() % 3 != 0)
        return "a triangle list of " + std::to_string(triangles.size()) + " indices (not a multiple of 3)";
    for (int i : triangles)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size())
            return "a triangle index " + std::to_string(i) + " outside its " +
                   std::to_string(vertices.size()) + " vertices";
    return {};
}

std::shared_ptr<const Mesh> Mesh::Sphere(int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>();
    const float r = 0.5f;
    // One more column than segments: the seam's vertices are doubled so u runs 0..1 without a wrap.
    for (int i = 0; i <= rings; ++i) {
        const float v = static_cast<float>(i) / rings;
        const float theta = v * glm::pi<float>();
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / segments;
            const float phi = u * glm::two_pi<float>();
            const float s = std::sin(theta) * r;
            // u = 0.5 faces -z; u grows to the right as seen from there.
            m->vertices.push_back({-std::sin(phi) * s, std::cos(theta) * r, std::cos(phi) * s});
            m->uv.push_back({u, v});
        }
    }
    const int row = segments + 1;
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const int a = i * row + j, b = a + 1, c = a + row, d = c + 1;
            // Top left, top right, bottom right and top left, bottom right, bottom left: clockwise
            // from outside. The pole rows would give zero-area triangles, so they get one each.
            if (i != 0) m->triangles.insert(m->triangles.end(), {a, b, d});
            if (i != rings - 1) m->triangles.insert(m->triangles.end(), {a, d, c});
        }
    return m;
}

std::shared_ptr<const Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    m->uv = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    m->triangles = {2, 3, 1, 2, 1, 0};
    return m;
}

std::shared_ptr<const Mesh> Mesh::Builtin(std::string_view name) {
    // Made once: every renderer naming one shares it.
    static const std::shared_ptr<const Mesh> sphere = Sphere();
    static const std::shared_ptr<const Mesh> quad = Quad();
    if (name == "Sphere") return sphere;
    if (name == "Quad") return quad;
    return nullptr;
}

void FieldCodec<MeshRef>::read(MeshRef& v, const nlohmann::json& j, ReadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        v = {};
        return;
    }
    if (!j.is_string()) return ReportType(ctx, "a mesh name", j);
    const std::string name = j.get<std::string>();
    auto mesh = Mesh::Builtin(name);
    if (!mesh) return ctx.Error("no mesh named \"" + name + "\" (known: Sphere, Quad)");
    v = {name, std::move(mesh)};
}

}  // namespace engine
