/*
 * Drives the game loop and owns the life of objects, components and scenes. RunFrame moves the
 * clocks, then goes through a fixed order of phases: starts, updates, routines, queued destroys
 * and last the scene change. Components are owned by their objects, while flat lists of raw
 * pointers serve the update loop and lookups by type. User hooks can create, disable or destroy
 * almost anything, so code here holds handles across a hook call and checks them again afterwards.
 * State flags are set before the matching hook runs, so a nested call doesn't deliver that hook
 * twice.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <limits>

#include "engine/core/Content.h"
#include "engine/core/Descriptor.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/input/Input.h"
#include "engine/platform/MainThreadDispatcher.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

// There is no default case, so a compiler with switch warnings can point out a new phase that has
// no name here. Count and out-of-range values give "?".
const char* PhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::TimeAdvance:
            return "time";
        case FramePhase::Input:
            return "input";
        case FramePhase::Dispatcher:
            return "dispatcher";
        case FramePhase::FixedStep:
            return "fixed";
        case FramePhase::Start:
            return "start";
        case FramePhase::Update:
            return "update";
        case FramePhase::Routines:
            return "routines";
        case FramePhase::Animation:
            return "animation";
        case FramePhase::Render:
            return "render";
        case FramePhase::EndOfFrame:
            return "endOfFrame";
        case FramePhase::Destruction:
            return "destruction";
        case FramePhase::SceneLoad:
            return "sceneLoad";
        case FramePhase::Commit:
            return "commit";
        case FramePhase::Count:
            break;
    }
    return "?";
}

// The engine that was current is kept in previous_ and put back by the destructor, so nested
// engines must be destroyed in the reverse order of their creation.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      previous_(g_current),
      scenes_(std::make_unique<SceneManagerState>()),
      routines_(std::make_unique<RoutineScheduler>()),
      delayed_(std::make_unique<DelayedCalls>()),
      content_(std::make_unique<ContentLibrary>(options_.contentDir)) {
    g_current = this;
    scenes_->buildList = content_->ReadBuildList();
    // Objects made before any scene is loaded belong to a first, empty scene.
    scenes_->active = Scene{scenes_->nextHandle++, -1, "Untitled"};
}

Engine::~Engine() {
    // Torn down without quit hooks: disable and destroy hooks still run.
    DestroyAllWhere([](GameObject*) { return true; });
    // Must come after the teardown above, because DeactivateTree and DestroyNow still call
    // routines_ to stop what runs on each object.
    routines_.reset();
    delayed_.reset();
    objects_.clear();  // prefab templates
    // Restored last, so hooks that ran during the teardown could still reach this engine through
    // Current().
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) Fatal("no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() {
    return g_current;
}

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back(Hook{nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

// Only empties the function and leaves the entry in place, so the index loop in RunPhaseHooks
// keeps its position when a hook removes itself or another one.
void Engine::RemovePhaseHook(int id) {
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;
}

void Engine::RunPhaseHooks(FramePhase phase) {
    // The size is read again on each turn, so a hook added for this same phase during the pass
    // still runs in it.
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase && hooks_[i].fn) {
            // The copy keeps the function alive when adding a hook reallocates hooks_, or when the
            // hook removes itself.
            auto fn = hooks_[i].fn;  // a hook may add hooks
            fn();
        }
}

// ---- the frame ----

void Engine::RunFrame(double realSeconds) {
    if (shutDown_) return;
    // Written as a negated test so that NaN, which fails every comparison, becomes 0 along with
    // negative values.
    if (!(realSeconds >= 0)) realSeconds = 0;
    TimeState& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(realSeconds);
    t.unscaledTime += realSeconds;
    // The cap is applied before the scale. With a 1 s frame, a maximum of 0.1 and a scale of 0.5,
    // deltaTime is 0.05 while unscaledDeltaTime stays 1.
    t.deltaTime = std::min(static_cast<float>(realSeconds), t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    RunPhaseHooks(FramePhase::TimeAdvance);

    Input::BeginFrame();
    RunPhaseHooks(FramePhase::Input);
    MainThreadDispatcher::Instance().RunPass();
    RunPhaseHooks(FramePhase::Dispatcher);

    t.fixedAccumulator += t.deltaTime;
    // A small tolerance, so that 0.02 s frames give one step each despite rounding.
    while (t.fixedAccumulator >= t.fixedDeltaTime - 1e-6) {
        // What is left over carries into the next frame: a deltaTime of 0.05 with steps of 0.02
        // gives two steps and keeps 0.01. The tolerance can leave the accumulator slightly below
        // zero, which the next frame evens out.
        t.fixedAccumulator -= t.fixedDeltaTime;
        ++t.fixedStepCount;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        routines_->ResumeFixedStep();
        RunPhaseHooks(FramePhase::FixedStep);
        t.inFixedStep = false;
    }

    // Starts come before updates, so a component started in this frame also gets its first Update
    // in it.
    RunStarts();
    RunPhaseHooks(FramePhase::Start);
    RunUpdates();
    RunPhaseHooks(FramePhase::Update);
    routines_->ResumeFrame();
    delayed_->Fire();
    RunPhaseHooks(FramePhase::Routines);
    RunPhaseHooks(FramePhase::Animation);
    RunPhaseHooks(FramePhase::Render);
    routines_->ResumeEndOfFrame();
    RunPhaseHooks(FramePhase::EndOfFrame);
    // Objects passed to Destroy earlier in the frame stay allocated up to this point, so pointers
    // to them held by updates, routines and render hooks remain usable until then.
    ProcessDestroys();
    routines_->Compact();
    // Runs here because no loop over updaters_ is in progress. The scene change below can leave
    // new null slots, which stay until the next frame's call.
    CompactBehaviours();
    RunPhaseHooks(FramePhase::Destruction);
    ApplySceneLoads();
    RunPhaseHooks(FramePhase::SceneLoad);
    RunPhaseHooks(FramePhase::Commit);
}

void Engine::RunStarts() {
    // The queue is moved out first, so components woken or enabled again by a Start call go into a
    // fresh queue and wait for the next frame.
    auto list = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& h : list) {
        Component* c = h.get();
        if (!c || c->started_) continue;
        if (c->destroying_ || c->gameObject_->destroying_) continue;  // never starts
        if (!c->isActiveAndEnabled()) {
            // Not visited again until it is enabled and active: DeliverEnable puts it back.
            c->startDormant_ = true;
            continue;
        }
        // A component woken in frame 7, even before this step, waits until frame 8. One woken
        // before the first frame has awakeFrame_ 0 and starts in frame 1.
        if (c->awakeFrame_ >= time_.frameCount) {
            pendingStart_.push_back(h);
            continue;
        }
        c->started_ = true;
        c->Start();
    }
}

void Engine::RunUpdates() {
    // Goes by index because Update may add components and reallocate the list. Those are reached
    // in this pass but skipped, as started_ is still false; destroyed ones show up as null slots.
    for (size_t i = 0; i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (!c || !c->started_ || c->destroying_ || !c->enabled_) continue;
        GameObject* go = c->gameObject_;
        if (!go->activeInHierarchy_ || go->destroying_) continue;
        c->Update();
    }
}

// Squeezes out the null slots and renumbers the rest, since ForgetBehaviour finds a component by
// its stored index. In [A, null, C], C moves from index 2 to 1. The order is kept, so updates
// still run in the order components were adopted.
void Engine::CompactBehaviours() {
    if (!behavioursDirty_) return;
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->behaviourIndex_ = i;
    std::erase(updaters_, nullptr);
    for (size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updaterIndex_ = i;
    for (auto& [type, list] : byType_) {
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i) list[i]->typeIndex_ = i;
    }
    behavioursDirty_ = false;
}

// Slots are set to null rather than erased, so running index loops and the other stored indices
// stay valid. Must be called while the component is still alive, as it reads its type and indices.
// A second call changes no slot, because each slot is compared with c first.
void Engine::ForgetBehaviour(Component* c) {
    if (c->behaviourIndex_ < behaviours_.size() && behaviours_[c->behaviourIndex_] == c)
        behaviours_[c->behaviourIndex_] = nullptr;
    if (c->hasUpdate_ && c->updaterIndex_ < updaters_.size() && updaters_[c->updaterIndex_] == c)
        updaters_[c->updaterIndex_] = nullptr;
    if (auto it = byType_.find(&c->type()); it != byType_.end())
        if (c->typeIndex_ < it->second.size() && it->second[c->typeIndex_] == c)
            it->second[c->typeIndex_] = nullptr;
    behavioursDirty_ = true;
}

// Returns the live list, which may hold null slots until the next CompactBehaviours, so callers
// must check each entry. It also changes as components come and go.
const std::vector<Component*>& Engine::ComponentsOfType(const TypeInfo& type) const {
    static const std::vector<Component*> none;
    auto it = byType_.find(&type);
    return it == byType_.end() ? none : it->second;
}

// ---- lifecycle ----

void Engine::SendPause(bool paused) {
    paused_ = paused;
    // A snapshot of handles, since a pause hook may create or destroy components. Disabled
    // components on active objects are told as well, as enabled_ is not tested.
    std::vector<Handle<Component>> targets(behaviours_.begin(), behaviours_.end());
    for (auto& h : targets)
        if (Component* c = h.get(); c && c->awoken_ && c->gameObject_->activeInHierarchy_)
            c->OnApplicationPause(paused);
    RunPhaseHooks(FramePhase::Commit);
}

void Engine::Shutdown() {
    if (shutDown_) return;
    std::vector<Handle<Component>> targets(behaviours_.begin(), behaviours_.end());
    for (auto& h : targets)
        if (Component* c = h.get(); c && c->awoken_ && c->gameObject_->activeInHierarchy_)
            c->OnApplicationQuit();
    // Set after the quit hooks, which see all objects still alive, and before the destruction.
    // From here on RunFrame and a second Shutdown return at once.
    shutDown_ = true;
    DestroyAllWhere([](GameObject*) { return true; });
    RunPhaseHooks(FramePhase::Commit);
}

// A new object is a root of the active scene until it is given a parent. With building set it
// starts inactive, and ActivateTree ignores it until building_ is cleared, so its hooks can wait
// until it is complete.
GameObject* Engine::NewObject(const std::string& name, bool building) {
    std::unique_ptr<GameObject> g(new GameObject(name));
    GameObject* raw = g.get();
    raw->engine_ = this;
    raw->building_ = building;
    raw->scene_ = scenes_->active.handle;
    raw->activeInHierarchy_ = !building;
    objects_[raw->id().index] = std::move(g);
    roots_.push_back(raw);
    return raw;
}

// Takes ownership in owned_, while components_ holds the order in which hooks run. If runHooks is
// false or the owner is inactive, no hook runs now and ActivateTree wakes the component later.
void Engine::AdoptComponent(GameObject* owner, std::unique_ptr<Component> component, bool runHooks) {
    Component* c = component.get();
    c->gameObject_ = owner;
    owner->owned_.push_back(std::move(component));
    owner->components_.push_back(c);
    c->behaviourIndex_ = behaviours_.size();
    behaviours_.push_back(c);
    c->hasUpdate_ = c->type().hasUpdate();
    if (c->hasUpdate_) {
        c->updaterIndex_ = updaters_.size();
        updaters_.push_back(c);
    }
    auto& sameType = byType_[&c->type()];
    c->typeIndex_ = sameType.size();
    sameType.push_back(c);
    if (!runHooks || !owner->activeInHierarchy_) return;
    Handle<Component> self(c);
    Wake(c);
    // Awake may have destroyed the component, so the handle is tested before c is read. Awake may
    // also have toggled the component, in which case OnEnable has already been delivered.
    if (self && c->enabled_ && !c->enableDelivered_ && owner->activeInHierarchy_ && !c->destroying_) {
        DeliverEnable(c);
    }
}

// Creation of a component: Awake, and a first frame (Start) due on a later frame.
void Engine::Wake(Component* c) {
    // Set before Awake runs, so an activation triggered from inside Awake doesn't wake the
    // component again.
    c->awoken_ = true;
    c->awakeFrame_ = time_.frameCount;
    c->wakeSeq_ = ++nextWakeSeq_;
    pendingStart_.emplace_back(c);
    c->Awake();
}

// OnEnable, and a component still owed its first frame gets back in line, in creation order.
void Engine::DeliverEnable(Component* c) {
    c->enableDelivered_ = true;
    if (c->startDormant_) {
        c->startDormant_ = false;
        // Finds the first queued component that was woken later. With sequence numbers 3 and 7
        // waiting, a component with 5 goes between them; if none is later, it goes to the end.
        auto at = std::find_if(pendingStart_.begin(), pendingStart_.end(), [c](const Handle<Component>& h) {
            const Component* p = h.get();
            return p && p->wakeSeq_ > c->wakeSeq_;
        });
        pendingStart_.insert(at, Handle<Component>(c));
    }
    c->OnEnable();
}

void Engine::SetRoot(GameObject* object, bool isRoot) {
    // From the back: the usual case is an object made a moment ago being parented.
    auto rit = std::find(roots_.rbegin(), roots_.rend(), object);
    const bool present = rit != roots_.rend();
    // Adding a root twice has no effect, and prefab templates are kept out, so DestroyAllWhere and
    // ForEachObject don't reach them.
    if (isRoot && !present && !object->isAsset_) roots_.push_back(object);
    // The base() of a reverse iterator points one past its element, so the iterator is advanced by
    // one first to erase the object itself.
    if (!isRoot && present) roots_.erase(std::next(rit).base());
}

// Wakes and enables an object before its children. It does nothing while the object itself is
// switched off or its parent is inactive; activating the parent later comes back to it.
void Engine::ActivateTree(GameObject* go) {
    if (!go->activeSelf_ || go->activeInHierarchy_ || go->isAsset_ || go->building_) return;
    if (Transform* p = go->transform_.parent(); p && !p->gameObject()->activeInHierarchy_) return;
    Handle<GameObject> self(go);
    go->activeInHierarchy_ = true;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i];
        if (c->destroying_) continue;
        Handle<Component> ch(c);
        if (!c->awoken_) {
            Wake(c);
            // Any hook may destroy or deactivate this object, and then the rest of its components
            // and children must be left alone.
            if (!self || !go->activeInHierarchy_) return;
            if (!ch) continue;
        }
        if (c->enabled_ && !c->enableDelivered_ && !c->destroying_) {
            DeliverEnable(c);
            if (!self || !go->activeInHierarchy_) return;
        }
    }
    // Handles are copied first because a child's hooks can change the child list. Each child is
    // checked again below, so one that was moved to another parent is not activated from here.
    std::vector<Handle<GameObject>> kids;
    for (Transform* t : go->transform_.children()) kids.emplace_back(t->gameObject());
    for (auto& k : kids) {
        if (!self || !go->activeInHierarchy_) return;
        GameObject* child = k.get();
        if (child && child->transform_.parent() == &go->transform_) ActivateTree(child);
    }
}

void Engine::DeactivateTree(GameObject* go) {
    if (!go->activeInHierarchy_) return;
    Handle<GameObject> self(go);
    // Cleared before the hooks, so OnDisable already sees an inactive object and a nested call
    // returns at once. Routines are stopped before OnDisable too.
    go->activeInHierarchy_ = false;
    routines_->StopAllOnObject(go);
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i];
        // OnDisable goes only to components whose OnEnable was delivered, which keeps the two
        // calls paired.
        if (c->enableDelivered_) {
            c->enableDelivered_ = false;
            c->OnDisable();
            if (!self) return;
        }
    }
    std::vector<Handle<GameObject>> kids;
    for (Transform* t : go->transform_.children()) kids.emplace_back(t->gameObject());
    for (auto& k : kids)
        if (GameObject* child = k.get()) DeactivateTree(child);
}

// On an inactive object nothing is delivered; ActivateTree reads enabled_ when the object becomes
// active.
void Engine::RunEnableChange(Component* c, bool enabled) {
    GameObject* go = c->gameObject_;
    if (!go || !go->activeInHierarchy_ || c->destroying_) return;
    if (enabled) {
        Handle<Component> ch(c);
        if (!c->awoken_) {
            Wake(c);
            if (!ch) return;
        }
        // Both flags are tested after Wake, because Awake may have disabled the component or
        // already caused its OnEnable.
        if (!c->enableDelivered_ && c->enabled_) {
            DeliverEnable(c);
        }
    } else if (c->enableDelivered_) {
        c->enableDelivered_ = false;
        c->OnDisable();
    }
}

// ---- destruction ----

void Engine::MarkDestroying(GameObject* go) {
    // Marks the whole subtree, which stops Start and Update at once. Disabling and freeing happen
    // later, in DestroyNow.
    go->destroying_ = true;
    for (Component* c : go->components_) c->destroying_ = true;
    for (Transform* t : go->transform_.children()) MarkDestroying(t->gameObject());
}

void Engine::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay <= 0) {
        if (auto* g = dynamic_cast<GameObject*>(object)) {
            if (g->isAsset_) {
                Log::Error("Destroying a prefab's template is not allowed: '" + g->name() + "'");
                return;
            }
            MarkDestroying(g);
        } else if (auto* c = dynamic_cast<Component*>(object)) {
            c->destroying_ = true;
        }
        // Minus infinity makes the entry due at the next ProcessDestroys whatever the clock says.
        pendingDestroy_.push_back({object, -std::numeric_limits<double>::infinity()});
    } else {
        // Uses scaled time, and the object lives on unmarked until then. At time 10 with a delay
        // of 2.5 it goes in the first frame whose time reaches 12.5; with a time scale of 0 it
        // waits.
        pendingDestroy_.push_back({object, time_.time + delay});
    }
}

// Skips the queue: hooks run and the memory is freed before this returns, so the caller's pointer
// must not be used afterwards.
void Engine::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        MarkDestroying(g);
        DestroyNow(g);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(c);
    }
}

void Engine::ProcessDestroys() {
    // Destroy hooks may queue further destroys, which the next pass handles in the same frame. The
    // limit stops endless chains: if each of 20 objects destroys the next from OnDestroy, 16 go
    // now and 4 in the next frame.
    for (int pass = 0; pass < 16 && !pendingDestroy_.empty(); ++pass) {
        std::vector<Handle<Object>> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroy_) {
            if (!p.object) continue;
            if (p.at <= time_.time)
                due.push_back(p.object);
            else
                later.push_back(p);
        }
        // Replaced before any hook runs, so requests made by hooks are added to the new list and
        // not lost.
        pendingDestroy_ = std::move(later);
        if (due.empty()) break;
        for (auto& h : due) {
            Object* o = h.get();
            // Empty when the object already went earlier in this pass, for example with its parent
            // or through a second request.
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o)) {
                MarkDestroying(g);
                DestroyNow(g);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(c);
            }
        }
    }
}

// Works in stages: disable the tree, collect the woken components, send OnDestroy, detach from the
// parent or the roots, then free. The handle is checked after the hooks, as one of them may have
// destroyed this object already.
void Engine::DestroyNow(GameObject* go) {
    Handle<GameObject> self(go);
    if (go->activeInHierarchy_) DeactivateTree(go);
    if (!self) return;
    // OnDestroy for every component that was created, in pre-order.
    std::vector<Handle<Component>> awoken;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        routines_->StopAllOnObject(g);
        for (Component* c : g->components_)
            if (c->awoken_) awoken.emplace_back(c);
        const auto& kids = g->transform_.children();
        // Children are pushed last to first, so the first child is popped first and the order is
        // pre-order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    for (auto& h : awoken)
        if (Component* c = h.get()) {
            // Cleared first, so a nested destroy from OnDestroy doesn't send it twice.
            c->awoken_ = false;
            c->OnDestroy();
        }
    if (!self) return;
    if (Transform* p = go->transform_.parent()) {
        auto& list = p->children_;
        list.erase(std::find(list.begin(), list.end(), &go->transform_));
        go->transform_.parent_ = nullptr;
    } else {
        SetRoot(go, false);
    }
    FreeObjectTree(go);
}

void Engine::FreeObjectTree(GameObject* go) {
    // Children first, last to first.
    while (!go->transform_.children_.empty()) {
        Transform* child = go->transform_.children_.back();
        go->transform_.children_.pop_back();
        child->parent_ = nullptr;
        FreeObjectTree(child->gameObject());
    }
    // Must precede the clearing of owned_, which frees the components that ForgetBehaviour reads.
    // No hooks run in this method.
    for (Component* c : go->components_) ForgetBehaviour(c);
    go->components_.clear();
    go->owned_.clear();
    SetRoot(go, false);
    // Releases the object itself, so go must not be touched after this line.
    objects_.erase(go->id().index);
}

void Engine::DestroyComponentNow(Component* c) {
    // Read up front, because the owner is needed up to the last step, which frees c.
    GameObject* go = c->gameObject_;
    Handle<Component> self(c);
    c->destroying_ = true;
    if (c->enableDelivered_) {
        c->enableDelivered_ = false;
        c->OnDisable();
    }
    if (!self) return;
    routines_->StopAll(c);
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
    }
    if (!self) return;
    ForgetBehaviour(c);
    std::erase(go->components_, c);
    std::erase_if(go->owned_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void Engine::DestroyAllWhere(const std::function<bool(GameObject*)>& which) {
    // Every chosen root is disabled before any is destroyed; a few rounds catch objects that disable
    // hooks made meanwhile.
    for (int round = 0; round < 8; ++round) {
        std::vector<Handle<GameObject>> doomed;
        // Only roots are tested, and children share the fate of their root. The chosen ones are
        // copied out because destroying them changes roots_.
        for (GameObject* g : roots_)
            if (which(g)) doomed.emplace_back(g);
        if (doomed.empty()) break;
        for (auto& h : doomed)
            if (GameObject* g = h.get()) {
                MarkDestroying(g);
                DeactivateTree(g);
            }
        for (auto& h : doomed)
            if (GameObject* g = h.get()) DestroyNow(g);
    }
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform_.parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + object->name() + "'");
        return;
    }
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // ReplaceScene selects roots by scene handle, so objects with this handle are passed over
        // when the old scene is cleared.
        g->scene_ = SceneManagerState::kPersistentScene;
        for (Transform* t : g->transform_.children()) stack.push_back(t->gameObject());
    }
}

void Engine::ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive) const {
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // An inactive object is skipped together with its whole subtree.
        if (!includeInactive && !g->activeInHierarchy_) continue;
        // The children are read after this call, so fn must not free g or objects still waiting on
        // the stack, which are raw pointers.
        fn(g);
        const auto& kids = g->transform_.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
}

// ---- scenes ----

void Engine::ApplySceneLoads() {
    auto& s = *scenes_;
    for (auto& p : s.pendingAsync) {
        if (p.framesLeft > 0) --p.framesLeft;
        const float total = static_cast<float>(std::max(1, options_.asyncLoadFrames));
        // Progress stops at 0.9 until the scene is really replaced. With 3 load frames and 2 left
        // it is 0.9 * (1 - 2/3) = 0.3.
        p.operation->progress = std::min(0.9f, 0.9f * (1.0f - static_cast<float>(p.framesLeft) / total));
    }
    std::optional<PendingLoad> load;
    if (s.pendingSync) {
        load = std::move(s.pendingSync);
        // A moved-from optional still counts as filled, so without the reset the same load would
        // run again in the next frame.
        s.pendingSync.reset();
    } else if (!s.pendingAsync.empty() && s.pendingAsync.front().framesLeft <= 0) {
        // At most one load is applied per frame, and a synchronous one goes first. Only the front
        // entry is considered, so asynchronous loads finish in the order they were queued.
        load = std::move(s.pendingAsync.front());
        s.pendingAsync.erase(s.pendingAsync.begin());
    }
    if (load) ReplaceScene(load->name, load->buildIndex, load->operation);
}

bool Engine::ReplaceScene(const std::string& name, int buildIndex,
                          const std::shared_ptr<AsyncOperation>& op) {
    auto& s = *scenes_;
    const int old = s.active.handle;
    // Every object of the old scene is disabled, then destroyed, before the new one is created.
    DestroyAllWhere([old](GameObject* g) { return g->scene_ == old; });
    // The new handle must be in place before BuildScene, since NewObject stamps each object with
    // the active scene. Until here, objects made by destroy hooks still got the old handle and
    // were caught by the later rounds.
    s.active = Scene{s.nextHandle++, buildIndex, name};
    const bool ok = content_->BuildScene(name);
    if (!ok) brokenScene_ = name;
    // The operation, if there is one, is completed even when the build failed, so code waiting on
    // isDone doesn't wait forever. The failure shows in brokenScene_ and the return value.
    if (op) {
        op->progress = 1;
        op->isDone = true;
    }
    return ok;
}

// ---- free functions ----

void Destroy(Object* object, float delay) {
    // Without a running engine this does nothing, whereas DontDestroyOnLoad below goes through
    // Current() and ends in Fatal.
    if (auto* e = Engine::CurrentOrNull()) e->Destroy(object, delay);
}
void DestroyImmediate(Object* object) {
    if (auto* e = Engine::CurrentOrNull()) e->DestroyImmediate(object);
}
void DontDestroyOnLoad(GameObject* object) {
    Engine::Current().DontDestroyOnLoad(object);
}

}  // namespace engine
