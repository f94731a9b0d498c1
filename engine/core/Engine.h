#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Program.h"
#include "engine/core/Routine.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"

namespace engine {

// The steps of one frame, in order (docs/engine.md). Services plug into a step with AddPhaseHook;
// hooks run after the engine's own work of that step, in the order they were added.
enum class FramePhase {
    TimeAdvance,
    Input,
    Dispatcher,
    FixedStep,  // once per fixed step
    Start,
    Update,
    Routines,
    Animation,
    Render,
    EndOfFrame,
    Destruction,
    SceneLoad,
    Commit,
    Count
};
const char* PhaseName(FramePhase phase);

class RoutineScheduler;
class DelayedCalls;
class ContentLibrary;

struct EngineOptions {
    std::string contentDir = Program().contentDir;
    int asyncLoadFrames = 3;  // frames an asynchronous scene load takes before it completes
};

// Owns every object of the running game and runs the frame loop. One is current at a time.
class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // One frame of `realSeconds` of real time.
    void RunFrame(double realSeconds);
    // The phone's lifecycle: going to the background (true) and back (false).
    void SendPause(bool paused);
    bool paused() const { return paused_; }
    // Asks the loop to stop after this frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The last scene whose file could not be built whole (missing, truncated, bad entries); empty
    // while every load has worked. The app stops on it rather than play a broken scene.
    const std::string& brokenScene() const { return brokenScene_; }
    // Quit hooks to every live component, then every object is torn down. Runs once.
    void Shutdown();
    bool shutDown() const { return shutDown_; }

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    SceneManagerState& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return *routines_; }
    DelayedCalls& delayedCalls() { return *delayed_; }
    ContentLibrary& content() { return *content_; }
    const EngineOptions& options() const { return options_; }

    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);

    // ---- objects (GameObject and the free functions below call these) ----
    GameObject* NewObject(const std::string& name, bool building);
    void AdoptComponent(GameObject* owner, std::unique_ptr<Component> component, bool runHooks);
    void Destroy(Object* object, float delay);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    // Root objects in order (scene order, then creation); assets excluded.
    const std::vector<GameObject*>& roots() const { return roots_; }
    void ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive) const;
    size_t objectCount() const { return objects_.size(); }
    // Every component of exactly this type, in creation order (templates and inactive ones included;
    // entries of this frame's destroyed components may be null).
    const std::vector<Component*>& ComponentsOfType(const TypeInfo& type) const;

    // Activation of a subtree after SetActive(true) / building (Awake, OnEnable in pre-order).
    void ActivateTree(GameObject* root);
    void DeactivateTree(GameObject* root);
    void SetRoot(GameObject* object, bool isRoot);
    void RunEnableChange(Component* component, bool enabled);

  private:
    friend class SceneManager;
    friend class ContentBuilder;
    friend class ContentLibrary;
    void RunPhaseHooks(FramePhase phase);
    void RunStarts();
    void RunUpdates();
    void ProcessDestroys();
    void FreeObjectTree(GameObject* object);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void MarkDestroying(GameObject* object);
    void CompactBehaviours();
    void ForgetBehaviour(Component* c);
    void Wake(Component* c);
    void DeliverEnable(Component* c);
    void DestroyAllWhere(const std::function<bool(GameObject*)>& which);
    void ApplySceneLoads();
    bool ReplaceScene(const std::string& name, int buildIndex, const std::shared_ptr<AsyncOperation>& op);

    EngineOptions options_;
    Engine* previous_ = nullptr;
    TimeState time_;
    std::unique_ptr<SceneManagerState> scenes_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<DelayedCalls> delayed_;
    std::unique_ptr<ContentLibrary> content_;

    std::unordered_map<uint32_t, std::unique_ptr<GameObject>> objects_;  // by id index
    std::vector<GameObject*> roots_;
    std::vector<Component*> behaviours_;  // every component, creation order; null once destroyed
    std::vector<Component*> updaters_;    // those with an Update, creation order; null once destroyed
    std::unordered_map<const TypeInfo*, std::vector<Component*>> byType_;  // null once destroyed
    std::vector<Handle<Component>> pendingStart_;
    struct PendingDestroy {
        Handle<Object> object;
        double at;  // game time
    };
    std::vector<PendingDestroy> pendingDestroy_;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    uint64_t nextWakeSeq_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
    std::string brokenScene_;
    bool shutDown_ = false;
    bool behavioursDirty_ = false;
};

// ---- the object functions the game uses ----
void Destroy(Object* object, float delay = 0);
inline void Destroy(const Handle<GameObject>& h, float delay = 0) {
    Destroy(h.get(), delay);
}
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);
// Copies a live object or a prefab's template, with references inside the copy pointing into the copy.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
template <class T>
T* Instantiate(T* original, Transform* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent);
    const auto& from = original->gameObject()->components();
    for (size_t i = 0; i < from.size(); ++i)
        if (from[i] == original) return static_cast<T*>(copy->components()[i]);
    return nullptr;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    Engine::Current().ForEachObject(
        [&](GameObject* go) {
            if (found) return;
            if (T* t = go->GetComponent<T>()) {
                if (includeInactive || go->activeInHierarchy()) found = t;
            }
        },
        includeInactive);
    return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Engine::Current().ForEachObject(
        [&](GameObject* go) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

}  // namespace engine
