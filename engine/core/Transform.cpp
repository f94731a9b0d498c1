/*
 * Keeps the parent-child tree and works out world-space values. Just the local position, rotation
 * and scale are stored: world getters climb the parent chain on each call, and world setters
 * convert back through the parent's present values. SetParent also carries a move over to the
 * engine's roots, the owner's scene and the active state. The define must stand before the gtx
 * include, which GLM otherwise rejects.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

glm::quat Transform::Euler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    // Z first, then X, then Y.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    float y, x, z;
    // Extracts in the same Y, X, Z product order that Euler builds; another order would give
    // angles that Euler turns into a different rotation.
    glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // fmod keeps the sign, so -90 stays -90 and then becomes 270. A tiny negative such as
        // -0.000001 rounds to 360 when 360 is added, and the last check turns that into 0.
        d[i] = std::fmod(d[i], 360.0f);
        if (d[i] < 0) d[i] += 360.0f;
        if (d[i] >= 359.9999f) d[i] = 0;
    }
    return d;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) Fatal("Transform child index out of range");
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
    if (!parent_) {
        // Roots have no parent list, so their order is the engine's; a root not listed there
        // reports 0.
        const auto& roots = Engine::Current().roots();
        auto it = std::find(roots.begin(), roots.end(), owner_);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    // Roots are left where they are; this reorders children only.
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the erase, so the upper limit is the end of the shortened list: with three
    // siblings two remain, and index 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // Any huge index works, as SetSiblingIndex clamps it.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Takes one name per pass and steps down to the first matching child, skipping objects being
// destroyed. It never backtracks: for "a/b", if the first "a" has no "b", the result is null even
// when a second "a" has one. An empty part, as in "a/", looks for a child with an empty name.
Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_->name() == part && !c->owner_->destroying()) {
                next = c;
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so parenting to self is caught too. It runs before anything
    // changes, because a cycle would make every climb up the parents endless.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) Fatal("SetParent would make '" + owner_->name() + "' its own ancestor");
    // Read before parent_ changes, since all of these depend on the old parent chain.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Engine::Current().SetRoot(owner_, parent_ == nullptr);
    if (parent_ && !owner_->isAsset()) owner_->scene_ = parent_->owner_->scene_;
    if (keepWorld) {
        set_position(wp);
        set_rotation(wr);
        // Divides axis by axis: world scale 6 under a parent of scale 2 gives local 3. A parent
        // axis of 0 gives 0 rather than a division by zero.
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1);
        localScale_ =
            glm::vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    }
    // Moving under an inactive parent deactivates, and the other way round.
    if (owner_->building_ || owner_->isAsset()) return;
    // Active needs the owner's own flag and, if there is a parent, one active in the hierarchy.
    // The engine is called only when this differs from the state before the move.
    const bool nowActive = owner_->activeSelf() && (!parent_ || parent_->owner_->activeInHierarchy());
    if (wasActive && !nowActive)
        Engine::Current().DeactivateTree(owner_);
    else if (!wasActive && nowActive)
        Engine::Current().ActivateTree(owner_);
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::set_localEulerAngles(const glm::vec3& d) {
    localRotation_ = Euler(d);
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Read right to left: scale, then rotate, then translate, and the parent's matrix last.
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    // The parent's matrix is enough, as an object's own rotation and scale do not move its origin.
    return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1)) : localPosition_;
}

void Transform::set_position(const glm::vec3& world) {
    localPosition_ = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(world, 1)) : world;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::set_rotation(const glm::quat& world) {
    // Solves parent * local = world for local.
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}
void Transform::set_eulerAngles(const glm::vec3& d) {
    set_rotation(Euler(d));
}

glm::vec3 Transform::lossyScale() const {
    // A plain product per axis that ignores rotation, so under a turned, unevenly scaled parent it
    // only approximates the real shape.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    // Rotation only: scale and position have no effect, so the length is kept.
    return rotation() * d;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

void Transform::Translate(const glm::vec3& delta, bool selfSpace) {
    set_position(position() + (selfSpace ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool selfSpace) {
    const glm::quat q = Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, about the world's.
    if (selfSpace)
        localRotation_ = localRotation_ * q;
    else
        set_rotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction to normalize, so the rotation stays
    // as it was.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // Left-handed convention: forward is +z.
    set_rotation(glm::quatLookAtLH(dir, worldUp));
}

}  // namespace engine
