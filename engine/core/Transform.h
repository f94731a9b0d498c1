/*
 * Declares the node that places a GameObject in the tree. World values have no cache, so a change
 * to a parent shows in its descendants at the next read, at the cost of a climb to the root for
 * each call.
 */
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent, and the parent-child tree.
// Rotations are quaternions; Euler angles are in degrees, applied Z, then X, then Y.
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    // keepWorld: keep the world position, rotation and scale; otherwise keep the local ones.
    void SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // The live list, not a copy: SetParent and SetSiblingIndex on a child change it, so copy it
    // before moving children in a loop.
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Null when some part of the path has no match.
    Transform* Find(const std::string& path) const;  // by child names, "a/b/c"
    Transform* root();

    const glm::vec3& localPosition() const { return localPosition_; }
    void set_localPosition(const glm::vec3& p) { localPosition_ = p; }
    const glm::quat& localRotation() const { return localRotation_; }
    // Stored as given, without normalizing; the rotation code expects a unit quaternion.
    void set_localRotation(const glm::quat& q) { localRotation_ = q; }
    const glm::vec3& localScale() const { return localScale_; }
    void set_localScale(const glm::vec3& s) { localScale_ = s; }
    glm::vec3 localEulerAngles() const;
    void set_localEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void set_position(const glm::vec3& world);
    glm::quat rotation() const;
    void set_rotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void set_eulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    void Translate(const glm::vec3& delta, bool selfSpace = true);
    void Rotate(const glm::vec3& eulerDegrees, bool selfSpace = true);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    static glm::quat Euler(const glm::vec3& degrees);
    // Each angle comes back from 0 up to, but not including, 360. The angles can differ from those
    // passed to Euler and still mean the same rotation.
    static glm::vec3 ToEuler(const glm::quat& q);

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_;
    // Null for a root. These are plain links: this class deletes neither parent nor children.
    Transform* parent_ = nullptr;
    // In sibling order. A child's parent_ and its entry here must change together, as
    // SetSiblingIndex erases the entry without checking that it was found.
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    // GLM's constructor takes w first, so this is the identity.
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace engine
