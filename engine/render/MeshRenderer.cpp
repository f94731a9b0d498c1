#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/TextureCache.h"

namespace engine {

ENGINE_DESCRIBE(MeshRenderer, Component, ENGINE_FIELD(mesh), ENGINE_FIELD(material),
                ENGINE_FIELD(cullBackFaces), ENGINE_FIELD(sortingLayer), ENGINE_FIELD(sortingOrder))
ENGINE_DESCRIBE(Turntable, Component, ENGINE_FIELD(axis), ENGINE_FIELD(degreesPerSecond))

namespace {

// A vertex on its way to the draw list: canvas position, colour, texture coordinate (not yet
// brought into 0..1).
using Corner = Vertex;

Corner Lerp(const Corner& a, const Corner& b, float t) {
    return {a.position + (b.position - a.position) * t,
            {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
             a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t},
            a.uv + (b.uv - a.uv) * t};
}

// The part of a convex polygon on one side of the line uv[axis] = k (below it when `below`).
void ClipAt(const std::vector<Corner>& in, int axis, float k, bool below, std::vector<Corner>& out) {
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const Corner& a = in[i];
        const Corner& b = in[(i + 1) % n];
        const float da = a.uv[axis] - k, db = b.uv[axis] - k;
        const bool aIn = below ? da <= 0 : da >= 0;
        const bool bIn = below ? db <= 0 : db >= 0;
        if (aIn) out.push_back(a);
        if (aIn != bIn) out.push_back(Lerp(a, b, da / (da - db)));
    }
}

// Emits a convex polygon as triangles, cut wherever its UVs cross a whole number so each piece maps
// into one copy of the texture, shifted back into 0..1.
void EmitWrapped(std::vector<Corner> poly, int axis, std::vector<Vertex>& out) {
    if (poly.size() < 3) return;
    if (axis == 2) {
        glm::vec2 centre(0);
        for (const Corner& c : poly) centre += c.uv;
        const glm::vec2 cell = glm::floor(centre / static_cast<float>(poly.size()));
        for (size_t i = 1; i + 1 < poly.size(); ++i)
            for (size_t k : {size_t{0}, i, i + 1}) {
                Vertex v = poly[k];
                v.uv = glm::clamp(v.uv - cell, 0.0f, 1.0f);
                out.push_back(v);
            }
        return;
    }
    float lo = poly[0].uv[axis], hi = lo;
    for (const Corner& c : poly) lo = std::min(lo, c.uv[axis]), hi = std::max(hi, c.uv[axis]);
    std::vector<Corner> piece, rest;
    for (float k = std::floor(lo) + 1; k < hi; k += 1) {
        ClipAt(poly, axis, k, true, piece);
        EmitWrapped(piece, axis + 1, out);
        ClipAt(poly, axis, k, false, rest);
        poly.swap(rest);
    }
    EmitWrapped(std::move(poly), axis + 1, out);
}

Color Times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> m) {
    if (m) {
        if (const std::string problem = m->Problem(); !problem.empty()) {
            Log::Error("the mesh given to " + name() + "'s renderer is refused: " + problem);
            return;
        }
    }
    mesh = {"", std::move(m)};
}

TrianglesCommand MeshRenderer::BuildTriangles(const OrthographicCamera& camera, glm::vec2 canvasSize,
                                              TextureCache& textures) const {
    TrianglesCommand out;
    out.blend = material.blend;
    if (!mesh.mesh) return out;
    const Mesh& m = *mesh.mesh;
    if (!material.mainTexture.empty()) out.texture = textures.Load(material.mainTexture);

    // Local -> canvas in one matrix: the object's transform, the camera's view, then the screen
    // (x right, y up from the bottom left) flipped into the canvas (y down from the top left).
    const float halfH = camera.orthographicSize, halfW = camera.orthographicSize * camera.aspect();
    const glm::mat4 view =
        glm::mat4_cast(glm::conjugate(camera.rotation)) * glm::translate(glm::mat4(1), -camera.position);
    glm::mat4 toCanvas(1);
    toCanvas[0][0] = camera.pixelSize.x / (2 * halfW);
    toCanvas[1][1] = -camera.pixelSize.y / (2 * halfH);
    toCanvas[3][0] = camera.pixelSize.x / 2;
    toCanvas[3][1] = canvasSize.y - camera.pixelSize.y / 2;
    const glm::mat4 all = toCanvas * view * transform().localToWorldMatrix();

    std::vector<glm::vec3> p(m.vertices.size());  // canvas x, y and depth
    for (size_t i = 0; i < p.size(); ++i) p[i] = glm::vec3(all * glm::vec4(m.vertices[i], 1));

    struct Tri {
        int first;
        float depth;
    };
    std::vector<Tri> tris;
    tris.reserve(m.triangles.size() / 3);
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const glm::vec3 &a = p[m.triangles[t]], &b = p[m.triangles[t + 1]], &c = p[m.triangles[t + 2]];
        // Clockwise on screen (y up) is clockwise-negative there, positive here with y down.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (cullBackFaces && !(area > 0)) continue;
        tris.push_back({static_cast<int>(t), a.z + b.z + c.z});
    }
    std::stable_sort(tris.begin(), tris.end(), [](const Tri& x, const Tri& y) { return x.depth > y.depth; });

    const glm::vec2 offset = material.mainTextureOffset;
    out.vertices.reserve(tris.size() * 3);
    std::vector<Corner> poly(3);
    for (const Tri& tri : tris) {
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            const int i = m.triangles[tri.first + k];
            const glm::vec2 uv = (m.uv.empty() ? glm::vec2(0) : m.uv[i]) + offset;
            const Color tint = m.colors.empty() ? material.color : Times(material.color, m.colors[i]);
            poly[k] = {glm::vec2(p[i]), tint, uv};
            inside = inside && uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
        }
        if (inside || !out.texture) {
            out.vertices.insert(out.vertices.end(), poly.begin(), poly.end());
        } else {
            EmitWrapped(poly, 0, out.vertices);
        }
    }
    return out;
}

void Turntable::Update() {
    if (glm::length(axis) <= 0) return;
    transform().set_localRotation(
        transform().localRotation() *
        glm::angleAxis(glm::radians(degreesPerSecond * Time::deltaTime()), glm::normalize(axis)));
}

}  // namespace engine
