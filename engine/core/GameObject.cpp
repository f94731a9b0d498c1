/*
 * Holds the object's own flags and component lookups, and leaves creation, adoption and hooks to
 * the engine. SetActive and AttachComponent settle local conditions first, then hand over to it.
 * Find works from the engine's objects and considers active ones only.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Descriptor.h"
#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) {
    return Engine::Current().NewObject(name, false);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;  // setting the current value fires nothing
    activeSelf_ = value;
    // The flag is already stored, so an asset or an object still being built keeps the value
    // without running hooks.
    if (isAsset_ || building_ || !engine_) return;
    const Transform* parent = transform_.parent();
    const bool parentActive = !parent || parent->gameObject()->activeInHierarchy();
    // Under an inactive parent only activeSelf_ changes, as the object stays inactive in the
    // hierarchy.
    if (!parentActive) return;
    if (value)
        engine_->ActivateTree(this);
    else
        engine_->DeactivateTree(this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!engine_) Fatal("AddComponent on an object that belongs to no engine");
    // Hooks are held back for templates and during building.
    engine_->AdoptComponent(this, std::move(component), !building_ && !isAsset_);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    auto c = type.Create();
    if (!c) {
        Log::Error("Cannot add a component of type " + type.name() + ": it is abstract");
        return nullptr;
    }
    Component* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (Component* c : components_)
        if (type.Is(*c)) return c;
    return nullptr;
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    Engine& e = Engine::Current();
    const auto slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        std::string first = nameOrPath.substr(0, slash);
        for (GameObject* root : e.roots()) {
            if (root->name() != first || root->destroying() || !root->activeInHierarchy()) continue;
            // For "a/b/c" the root is "a" and "b/c" is looked up below it. If that gives no active
            // object, the next root named "a" is tried.
            if (Transform* t = root->transform().Find(nameOrPath.substr(slash + 1)))
                if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    e.ForEachObject(
        [&](GameObject* go) {
            // The walk goes on after a match, so `!found` keeps the first one.
            if (!found && go->name() == nameOrPath) found = go;
        },
        false);
    return found;
}

}  // namespace engine
