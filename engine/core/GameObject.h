#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;
class TypeInfo;

// A scene object: a name, an active flag, a place in the tree and a list of components.
// Objects are owned by the engine; game code keeps Handle<GameObject>, never a raw pointer member.
class GameObject : public Object {
  public:
    // Creates an empty, active object at the root of the active scene.
    static GameObject* Create(const std::string& name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs Awake (first time) and OnEnable of every component below, synchronously;
    // deactivating runs OnDisable and stops their routines. Setting the current value fires nothing.
    void SetActive(bool value);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Scene this object belongs to (a scene handle of SceneManager; kept-across-loads objects share one).
    int scene() const { return scene_; }
    bool isAsset() const { return isAsset_; }
    bool destroying() const { return destroying_; }

    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // Self first, then descendants in pre-order; only active ones unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g;
             g = g->transform_.parent() ? g->transform_.parent()->gameObject() : nullptr)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<Component*>& components() const { return components_; }

    // The first active object with this name, or a path "a/b/c" from a root.
    static GameObject* Find(const std::string& nameOrPath);

  private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    friend class ContentBuilder;
    friend GameObject* Instantiate(GameObject*, Transform*, bool);
    explicit GameObject(std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }
    void AttachComponent(std::unique_ptr<Component> component);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isAsset_ = false;   // a prefab template: never active, never runs hooks
    bool building_ = false;  // being built from content: activation waits for the builder
    bool destroying_ = false;
    int scene_ = 0;
    Transform transform_{this};
    std::vector<Component*> components_;  // in order; owned by owned_
    std::vector<std::unique_ptr<Component>> owned_;
    Engine* engine_ = nullptr;
};

inline Transform& Component::transform() const {
    return gameObject_->transform();
}
inline const std::string& Component::name() const {
    return gameObject_->name();
}

}  // namespace engine
