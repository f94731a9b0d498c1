#include "engine/input/Physics.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace engine {

// Written out: the macro's member list cannot be empty without an unused-alias warning.
const TypeInfo& Collider::StaticType() {
    static const TypeInfo info = TypeInfo::MakeComponent<Collider, Component>("Collider", {});
    return info;
}
static const TypeRegistrar engine_registrar_Collider{&Collider::StaticType};
ENGINE_DESCRIBE(BoxCollider, Collider, ENGINE_FIELD(center), ENGINE_FIELD(size))
ENGINE_DESCRIBE(SphereCollider, Collider, ENGINE_FIELD(center), ENGINE_FIELD(radius))

LayerMask LayerMask::Of(std::initializer_list<int> layers) {
    LayerMask m{0};
    for (int l : layers)
        if (l >= 0 && l < 32) m.value |= 1u << l;
    return m;
}

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c ? c->gameObject() : nullptr;
}

bool BoxCollider::Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // The box in world space is a slanted brick: a centre and three edge vectors (its object may be
    // turned and scaled). Each pair of faces is a slab across the normal of the other two edges, so
    // a box flat along one axis (a floor) still has its two faces, and rays still find it.
    const glm::mat4 m = transform().localToWorldMatrix();
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1));
    const glm::vec3 e[3] = {glm::vec3(m[0]) * size.x, glm::vec3(m[1]) * size.y, glm::vec3(m[2]) * size.z};
    // The directions the faces are built from: a flat axis borrows the normal of the other two.
    glm::vec3 f[3];
    for (int a = 0; a < 3; ++a) {
        f[a] = e[a];
        if (glm::dot(e[a], e[a]) > 0) continue;
        const glm::vec3 n = glm::cross(e[(a + 1) % 3], e[(a + 2) % 3]);
        if (glm::dot(n, n) == 0) return false;  // flat along two axes: nothing to hit
        f[a] = glm::normalize(n);
    }
    float enter = -Physics::kInfinity, exit = Physics::kInfinity;
    glm::vec3 enterNormal(0);
    for (int a = 0; a < 3; ++a) {
        const glm::vec3 n = glm::cross(f[(a + 1) % 3], f[(a + 2) % 3]);
        if (glm::dot(n, n) == 0) return false;
        const float half = 0.5f * std::abs(glm::dot(e[a], n));
        const float so = glm::dot(ray.origin - c, n), sd = glm::dot(ray.direction, n);
        if (sd == 0) {
            if (std::abs(so) > half) return false;
            continue;
        }
        float t0 = (-half - so) / sd, t1 = (half - so) / sd;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) enter = t0, enterNormal = sd > 0 ? -n : n;
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    // Behind the origin, or the origin inside the box, or too far.
    if (enter < 0 || enter > maxDistance || glm::dot(enterNormal, enterNormal) == 0) return false;
    hit.distance = enter;
    hit.point = ray.GetPoint(enter);
    hit.normal = glm::normalize(enterNormal);
    hit.collider = const_cast<BoxCollider*>(this);
    return true;
}

bool SphereCollider::Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const glm::vec3 s = glm::abs(transform().lossyScale());
    const float r = radius * std::max({s.x, s.y, s.z});
    if (!(r > 0)) return false;
    const glm::vec3 c = transform().TransformPoint(center);
    const glm::vec3 oc = ray.origin - c;
    const float b = glm::dot(oc, ray.direction);
    const float q = glm::dot(oc, oc) - r * r;
    if (q < 0) return false;  // the ray starts inside
    const float disc = b * b - q;
    if (disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = glm::normalize(hit.point - c);
    hit.collider = const_cast<SphereCollider*>(this);
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
    hit = RaycastHit{};
    const float len = glm::length(ray.direction);
    if (!(len > 0) || !(maxDistance >= 0)) return false;
    const Ray unit{ray.origin, ray.direction / len};
    bool found = false;
    RaycastHit candidate;
    Engine::Current().ForEachObject(
        [&](GameObject* go) {
            if (!mask.Contains(go->layer())) return;
            for (Component* comp : go->components()) {
                auto* c = dynamic_cast<Collider*>(comp);
                if (!c || !c->enabled()) continue;
                const float limit = found ? hit.distance : maxDistance;
                if (c->Intersect(unit, limit, candidate) && (!found || candidate.distance < hit.distance)) {
                    hit = candidate;
                    found = true;
                }
            }
        },
        false);
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, mask);
}

void FieldCodec<LayerMask>::read(LayerMask& v, const nlohmann::json& j, ReadContext& ctx) {
    if (j.is_number_integer()) {
        v.value = static_cast<uint32_t>(j.get<long long>());
        return;
    }
    if (j.is_array()) {
        LayerMask m{0};
        for (const auto& e : j) {
            if (!e.is_number_integer() || e.get<int>() < 0 || e.get<int>() > 31)
                return ReportType(ctx, "a list of layers 0..31", j);
            m.value |= 1u << e.get<int>();
        }
        v = m;
        return;
    }
    ReportType(ctx, "a layer mask (a number, or a list of layers)", j);
}

}  // namespace engine
