/*
 * Keeps ready-made copies of scene objects and hands out inactive ones instead of creating an
 * object for each use. StartPools must run first: it builds one pool per definition in the current
 * town's list, all at once or one per frame, and a pool's index is its position in that list.
 * GetObject and GetSceneObject both go through Take, which searches from the pool's cursor,
 * remakes destroyed copies and may grow the pool. A copy is free when its own active flag is off,
 * so the user activates it after taking it and gives it back by deactivating it.
 */
#include "foundation/PoolController.h"

#include <nlohmann/json.hpp>

#include "cafe/GameManager.h"
#include "cafe/PickupItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "features/towns/WorldsManager.h"

namespace Korvel::Pooling {

ENGINE_DESCRIBE_ASSET(PoolAsset, engine::DataAsset, ENGINE_FIELD(SceneObjectToPool_),
                      ENGINE_FIELD(NumberOfCopies_), ENGINE_FIELD(NeedsCanvas_), ENGINE_FIELD(Component_),
                      ENGINE_FIELD(CreateOnOverflow_), ENGINE_FIELD(scaleToVectorOne))
ENGINE_DESCRIBE_RECORD(PooledObjectWorldList, ENGINE_FIELD(World_ID), ENGINE_FIELD(Pool))
ENGINE_DESCRIBE(PoolController, engine::Component, ENGINE_FIELD(ParentTransform_),
                ENGINE_FIELD(CanvasParentTransform_), ENGINE_FIELD(ChangeNames_),
                ENGINE_FIELD(SelfStartPools_), ENGINE_FIELD(StartPoolsInOneFrame_),
                ENGINE_FIELD(PoolAssetsWorlds_))

std::string PoolAsset::ShortName() const {
    const std::string& n = name();
    const auto slash = n.rfind('/');
    return slash == std::string::npos ? n : n.substr(slash + 1);
}

// ---- one pool ----

engine::Component* PooledObject::GetCurrentObject() const {
    // The cursor can stand past the last copy, after IncreaseCurrentCount or in an empty pool;
    // there is no current object then.
    return currentCount_ < static_cast<int>(componentList_.size()) ? componentList_[currentCount_].get()
                                                                   : nullptr;
}

engine::GameObject* PooledObject::GetCurrentSceneObject() const {
    return currentCount_ < Count() ? sceneObjectList_[currentCount_].get() : nullptr;
}

bool PooledObject::IncreaseCurrentCount() {
    // This step does not wrap. True means the cursor has run off the end and needs
    // ResetCurrentCount, whereas Take wraps the cursor itself.
    ++currentCount_;
    return currentCount_ >= static_cast<int>(componentList_.size());
}

void PooledObject::DisableAllObjects() {
    for (auto& h : sceneObjectList_)
        if (engine::GameObject* g = h.get()) g->SetActive(false);
}

// ---- the controller ----

namespace {
// The result is -1 while the game manager, its worlds manager or the world is absent; PoolAssets_
// then finds a list only if one carries that id.
int CurrentWorldId() {
    auto* gm = Hollowbean::GameManager::Instance();
    if (!gm || !gm->WorldsManager()) return -1;
    World* w = gm->WorldsManager()->GetWorld(-1);
    return w ? static_cast<int>(w->WorldID()) : -1;
}

// An inactive holder: a copy made under it runs none of its hooks.
engine::GameObject* MakeHolder() {
    engine::GameObject* h = engine::GameObject::Create("_PoolStaging");
    h->SetActive(false);
    return h;
}

// A place holds a usable copy when its object lives and its component, if it ever had one, too.
bool Usable(const engine::Handle<engine::GameObject>& object,
            const engine::Handle<engine::Component>& component) {
    engine::GameObject* g = object.get();
    if (!g || g->destroying()) return false;
    // A handle without an id means the copy had no such component, so the object alone decides. An
    // id whose component is gone means the component was destroyed apart from its object.
    return !component.id() || (component && !component->destroying());
}
}  // namespace

const std::vector<engine::AssetRef<PoolAsset>>* PoolController::PoolAssets_() const {
    // The first list with a matching id wins. The returned pointer aims into PoolAssetsWorlds_, so
    // it must not be kept across a change to that vector.
    const int world = CurrentWorldId();
    for (const auto& list : PoolAssetsWorlds_)
        if (list.World_ID == world) return &list.Pool;
    return nullptr;
}

const PooledObject* PoolController::pooledObject(int index) const {
    // An index within range can still give null: its definition was skipped or its pool has not
    // been built yet.
    return index >= 0 && index < pooledObjectCount() ? pooledObjects_[index].get() : nullptr;
}

void PoolController::Start() {
    if (SelfStartPools_) StartPools();
}

void PoolController::StartPools() {
    if (started_) {
        // Building again would leave the copies handed out so far orphaned in the scene.
        engine::Log::Warning("PoolController: the pools are already built; StartPools changes nothing");
        return;
    }
    const auto* list = PoolAssets_();
    // Returning before started_ is set lets StartPools be called again once the town is known.
    if (!list) {
        engine::Log::Error("PoolController: no pool list for the current town (world " +
                           std::to_string(CurrentWorldId()) + ")");
        return;
    }
    started_ = true;
    // A new café's pools: the hitboxes of the last café's pickups are gone with it.
    Hollowbean::PickupItemHitbox::THISList().clear();
    pooledObjects_.clear();
    // All places exist, as null, before any pool is built, so a skipped definition does not shift
    // the indices of those after it.
    pooledObjects_.resize(list->size());
    if (!StartPoolsInOneFrame_) {
        StartCoroutine(BuildOnePerFrame(*list));
        return;
    }
    for (int i = 0; i < static_cast<int>(list->size()); ++i) BuildPool(i, (*list)[i]);
    initialPoolingDone_ = true;
}

// The definitions are taken by value because the routine outlives the call that started it. The
// wait comes before each valid definition but the first, so three valid ones need two waits. Until
// the last is built, initialPoolingDone_ stays unset and PoolAt reports the pools still to come.
engine::Routine PoolController::BuildOnePerFrame(std::vector<engine::AssetRef<PoolAsset>> definitions) {
    bool first = true;
    for (int i = 0; i < static_cast<int>(definitions.size()); ++i) {
        if (!CheckDefinition(i, definitions[i])) continue;  // a skipped definition takes no frame
        if (!first) co_await engine::NextFrame();
        first = false;
        InitiatePool(i, *definitions[i], definitions[i]);
    }
    initialPoolingDone_ = true;
}

bool PoolController::CheckDefinition(int index, const engine::AssetRef<PoolAsset>& definition) const {
    if (!definition) {
        engine::Log::Error("PoolController: pool definition " + std::to_string(index) + " is missing");
        return false;
    }
    if (definition->SceneObjectToPool_.empty()) {
        engine::Log::Error(
            "You forgot to add sceneobject that is supposed to be pooled! \nAdd it to <color=red>" +
            definition->ShortName() + "</color>");
        return false;
    }
    return true;
}

void PoolController::BuildPool(int index, const engine::AssetRef<PoolAsset>& definition) {
    if (CheckDefinition(index, definition)) InitiatePool(index, *definition, definition);
}

// Creates the parent object that groups the copies, records the component type to look up, then
// fills the pool. The definition must have passed CheckDefinition.
void PoolController::InitiatePool(int index, PoolAsset& asset, const engine::AssetRef<PoolAsset>& ref) {
    auto pool = std::make_unique<PooledObject>(index, ref);
    engine::GameObject* parent = engine::GameObject::Create("_Parent" + asset.ShortName());
    engine::GameObject* under = asset.NeedsCanvas_ ? CanvasParentTransform_.get() : ParentTransform_.get();
    if (under) parent->transform().SetParent(&under->transform(), true);
    // Set after parenting, so that zero is relative to the new parent.
    parent->transform().set_localPosition({0, 0, 0});
    if (asset.NeedsCanvas_ && asset.scaleToVectorOne) parent->transform().set_localScale({1, 1, 1});
    pool->componentType_ = asset.Component_.type;
    pool->parent_ = parent;

    // A template without the component is only reported. The pool is still built, and
    // GetSceneObject can hand out its copies while GetObject gives null for them.
    if (const engine::TypeInfo* type = pool->componentType_)
        for (const auto& t : asset.SceneObjectToPool_)
            if (t && !t->GetComponent(*type))
                engine::Log::Error("PoolController: template " + t->name() + " of " + asset.ShortName() +
                                   " has no " + type->name() + "; its copies hand out nothing");

    // The reference stays valid after the move, which passes on ownership without relocating the
    // pool; the local pointer is null from then on.
    PooledObject& p = *pool;
    pooledObjects_[index] = std::move(pool);
    for (int k = 0; k < asset.NumberOfCopies_; ++k) SpawnObject(p, k);
}

// Makes copy k of the pool, inactive and under the pool's parent. It serves the first filling, the
// remaking of a destroyed copy and growth on overflow.
bool PoolController::SpawnObject(PooledObject& pool, int k) {
    const auto& templates = pool.asset_->SceneObjectToPool_;
    if (templates.empty()) return false;
    // The template is drawn anew for each copy, so a pool with several templates holds a random
    // mix, and a remade copy may differ from the one it replaces.
    const int pick = engine::Random::Shared().Range(0, static_cast<int>(templates.size()));
    engine::GameObject* tmpl = templates[pick].get();
    if (!tmpl) {
        engine::Log::Error("PoolController: template " + std::to_string(pick) + " of " +
                           pool.asset_->ShortName() + " is empty");
        return false;
    }
    engine::Handle<engine::GameObject> holder(MakeHolder());
    engine::GameObject* copy = engine::Instantiate(tmpl, &holder->transform(), false);
    if (ChangeNames_) copy->set_name(tmpl->name() + " " + std::to_string(k));
    // Switched off while still under the inactive holder. If it were moved out active, it would
    // wake under an active parent and run its hooks.
    copy->SetActive(false);
    if (engine::GameObject* parent = pool.parent_.get())
        copy->transform().SetParent(&parent->transform(), false);
    else
        copy->transform().SetParent(nullptr, false);
    // The holder goes only after the copy has left it, since destroying an object destroys its
    // children too.
    engine::DestroyImmediate(holder.get());

    engine::Component* component = pool.componentType_ ? copy->GetComponent(*pool.componentType_) : nullptr;
    // With k equal to the pool's size the copy is appended; with a smaller k it takes over the
    // existing place. Both lists change together, so one index fits object and component.
    if (k == pool.Count()) {
        pool.AddToSceneObjectList(copy);
        pool.AddToList(component);
    } else {
        pool.sceneObjectList_[k] = copy;
        pool.componentList_[k] = component;
    }
    return true;
}

PooledObject* PoolController::PoolAt(int index) {
    if (index < 0 || index >= pooledObjectCount() || !pooledObjects_[index]) {
        engine::Log::Error("PoolController: there is no pool at index " + std::to_string(index));
        return nullptr;
    }
    return pooledObjects_[index].get();
}

// Returns the index of an inactive copy, or -1 when none can be given. The copy is not activated
// here, so a caller who leaves it inactive may be given it again.
int PoolController::Take(int index, bool incrementCount) {
    PooledObject* p = PoolAt(index);
    if (!p) return -1;
    const int n = p->Count();
    int found = -1;
    for (int step = 0; step < n && found < 0; ++step) {
        // One full round from the cursor: with n = 4 and the cursor at 3 the order is 3, 0, 1, 2.
        // An empty pool skips the loop, so there is no division by zero.
        const int k = (p->currentCount_ + step) % n;
        if (!Usable(p->sceneObjectList_[k], p->componentList_[k])) {
            // Destroyed by its user: made again in its place, so the pool keeps its size.
            if (engine::GameObject* g = p->sceneObjectList_[k].get(); g && !g->destroying())
                engine::Destroy(g);
            if (!SpawnObject(*p, k)) continue;
        }
        // The copy's own flag counts, not that of its parents: an active copy under a hidden
        // parent is still in use. A copy just remade is inactive and is taken at once.
        if (!p->sceneObjectList_[k]->activeSelf()) found = k;
    }
    if (found < 0) {
        if (!p->asset_->CreateOnOverflow_) {
            engine::Log::Warning("PoolController: every copy of " + p->asset_->ShortName() + " (" +
                                 std::to_string(n) + ") is in use; nothing is handed out");
            return -1;
        }
        // Index n is one past the last copy, so this appends, and the pool keeps the larger size
        // afterwards.
        if (!SpawnObject(*p, n)) return -1;
        found = n;
    }
    if (incrementCount) {
        // The next search starts behind this copy, which spreads use over the pool: after taking
        // index 3 of 4 the cursor goes back to 0.
        p->currentCount_ = found + 1;
        if (p->currentCount_ >= p->Count()) p->currentCount_ = 0;
    }
    return found;
}

// The argument is the pool's index in the town's list, despite its name. Take checks it, so the
// pool is accessed only when a copy was found.
engine::Component* PoolController::GetObject(int pooledObjectHash, bool incrementCount) {
    const int k = Take(pooledObjectHash, incrementCount);
    return k < 0 ? nullptr : pooledObjects_[pooledObjectHash]->ComponentAt(k);
}

engine::GameObject* PoolController::GetSceneObject(int pooledObjectHash, bool incrementCount) {
    const int k = Take(pooledObjectHash, incrementCount);
    return k < 0 ? nullptr : pooledObjects_[pooledObjectHash]->SceneObjectAt(k);
}

// Moves only the search start; copies in use stay active and are still passed over.
void PoolController::ResetCount(int pooledObjectHash) {
    if (PooledObject* p = PoolAt(pooledObjectHash)) p->ResetCurrentCount();
}

void PoolController::ResetAllCount() {
    for (auto& p : pooledObjects_)
        if (p) p->ResetCurrentCount();
}

void PoolController::DisableAll(bool resetsCounts) {
    // Places without a pool are skipped here because PoolAt would log an error for each.
    for (int i = 0; i < pooledObjectCount(); ++i)
        if (pooledObjects_[i]) DisableAllOfType(i, resetsCounts);
}

void PoolController::DisableAllOfType(int id, bool resetsCount) {
    PooledObject* p = PoolAt(id);
    if (!p) return;
    // Switching a copy off makes it free at once, even if a user still holds a pointer to it.
    p->DisableAllObjects();
    if (resetsCount) p->ResetCurrentCount();
}

}  // namespace Korvel::Pooling

void engine::FieldCodec<Korvel::Pooling::PooledComponentType>::read(Korvel::Pooling::PooledComponentType& v,
                                                                    const nlohmann::json& j,
                                                                    ReadContext& ctx) {
    // Null or empty text is a valid choice: a pool without a component type, whose copies are
    // reached through GetSceneObject.
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        v.type = nullptr;
        return;
    }
    if (!j.is_string()) return ReportType(ctx, "a component type name", j);
    const TypeInfo* t = TypeRegistry::Find(j.get<std::string>());
    // An unknown name, or a type that is not a component, is reported and v keeps the value it
    // had.
    if (!t || !t->isComponent()) {
        ctx.Error("\"" + j.get<std::string>() + "\" is not a component type");
        return;
    }
    v.type = t;
}
