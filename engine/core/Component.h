#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;
class Engine;

// Base of every behaviour attached to a GameObject. The hooks run in the order the game relies on
// (docs/engine.md): Awake and OnEnable at activation, Start on the frame after, Update every frame,
// OnDisable on deactivation or destruction, OnDestroy last.
class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    // Active in the hierarchy and enabled: the state in which Update runs.
    bool isActiveAndEnabled() const;

    virtual const TypeInfo& type() const = 0;

    // Hooks: override only those a behaviour needs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Calls `method` of this component's descriptor after `delay` seconds of game time.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float repeatRate);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    // Routines on this component: the first step runs at once; they stop when the object is
    // deactivated or destroyed (not when only the component is disabled).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Internal state, managed by the engine.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroying() const { return destroying_; }

  private:
    friend class GameObject;
    friend class Engine;
    friend class ContentBuilder;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;  // OnEnable ran and no OnDisable since
    bool started_ = false;
    bool destroying_ = false;
    bool hasUpdate_ = true;
    bool startDormant_ = false;  // awaiting Start but inactive or disabled: back in line at OnEnable
    uint64_t awakeFrame_ = 0;
    uint64_t wakeSeq_ = 0;       // order of creation hooks, the order first frames keep
    size_t behaviourIndex_ = 0;  // place in the engine's list of every component
    size_t updaterIndex_ = 0;    // place in the engine's update list (when hasUpdate_)
    size_t typeIndex_ = 0;       // place in the engine's list of its type
};

}  // namespace engine
