#pragma once
#include <cstdint>
#include <initializer_list>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/Descriptor.h"
#include "engine/render/OrthographicCamera.h"

namespace engine {

// Which object layers (0..31, GameObject::layer) a ray may hit.
struct LayerMask {
    uint32_t value = ~0u;

    static LayerMask Everything() { return {}; }
    static LayerMask Nothing() { return {0}; }
    static LayerMask Of(std::initializer_list<int> layers);
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer & 1u); }
    bool operator==(const LayerMask&) const = default;
};

class Collider;

// Where a ray met a collider. It keeps a handle, so a hit kept past the frame reads null once the
// collider's object is gone.
struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};  // of the surface hit, unit length, world space
    float distance = 0;   // from the ray's origin, world units
    Handle<Collider> collider;
    GameObject* gameObject() const;  // null when nothing was hit or the object is gone
};

// A shape that rays can hit, on its object's layer. Only enabled colliders on active objects are
// hit; a ray that starts inside a collider does not hit that collider.
class Collider : public Component {
    ENGINE_COMPONENT(Collider)
  public:
    // The nearest entry of `ray` (unit direction) into this shape within maxDistance.
    virtual bool Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
};

// A box about `center` (local units), turned and scaled with its object.
class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
  public:
    glm::vec3 center{0};
    glm::vec3 size{1};
    bool Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

// A ball about `center`; its radius grows with the largest of its object's three scales.
class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)
  public:
    glm::vec3 center{0};
    float radius = 0.5f;
    bool Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // The nearest collider hit along `ray` within maxDistance, among enabled colliders on active
    // objects whose layer is in `mask`. Ties go to the earlier object. False (and `hit` reset) when
    // nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::Everything());
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::Everything());
};

// Content writes a mask as a number (the bits) or as a list of layers: [8, 9].
template <>
struct FieldCodec<LayerMask> {
    static void read(LayerMask& v, const nlohmann::json& j, ReadContext& ctx);
    static void copy(LayerMask& d, const LayerMask& s, const CopyContext&) { d = s; }
};

}  // namespace engine
