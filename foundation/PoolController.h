#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"

namespace Korvel::Pooling {

// The type of component a pool hands out; content names it by its type name ("SpriteRenderer").
struct PooledComponentType {
    const engine::TypeInfo* type = nullptr;
    bool operator==(const PooledComponentType&) const = default;
};

// One pooled kind of thing for one town: its templates and how many copies to make.
class PoolAsset : public engine::DataAsset {
    ENGINE_ASSET(PoolAsset)
  public:
    std::vector<engine::Handle<engine::GameObject>> SceneObjectToPool_;
    int NumberOfCopies_ = 0;
    bool NeedsCanvas_ = false;
    PooledComponentType Component_;
    bool CreateOnOverflow_ = false;
    bool scaleToVectorOne = false;

    const std::vector<engine::Handle<engine::GameObject>>& SceneObjectToPool() const {
        return SceneObjectToPool_;
    }
    int NumberOfCopies() const { return NumberOfCopies_; }
    bool NeedsCanvas() const { return NeedsCanvas_; }
    const engine::TypeInfo* Component() const { return Component_.type; }
    bool CreateOnOverflow() const { return CreateOnOverflow_; }
    // The file name of the asset, without its folder.
    std::string ShortName() const;
};

// A town's pool definitions; a definition's position is its pool index.
struct PooledObjectWorldList {
    ENGINE_RECORD_BODY(PooledObjectWorldList)
    int World_ID = 0;  // World::worldNumber, 1 to 7
    std::vector<engine::AssetRef<PoolAsset>> Pool;
};

// The copies of one built pool and the cursor of the copy handed out next.
class PooledObject {
  public:
    PooledObject(int id, engine::AssetRef<PoolAsset> asset) : asset_(asset), id_(id) {}

    PoolAsset* Asset() const { return asset_.get(); }
    int id() const { return id_; }
    const engine::TypeInfo* ComponentType() const { return componentType_; }
    engine::GameObject* Parent() const { return parent_.get(); }
    int CurrentCount() const { return currentCount_; }
    int Count() const { return static_cast<int>(sceneObjectList_.size()); }
    void SetComponentType(const engine::TypeInfo* type) { componentType_ = type; }
    void SetParent(engine::GameObject* parent) { parent_ = parent; }

    engine::Component* GetCurrentObject() const;
    engine::GameObject* GetCurrentSceneObject() const;
    // Cursor + 1; true when it is now at or past the last copy.
    bool IncreaseCurrentCount();
    void ResetCurrentCount() { currentCount_ = 0; }
    void AddToList(engine::Component* component) { componentList_.emplace_back(component); }
    void AddToSceneObjectList(engine::GameObject* object) { sceneObjectList_.emplace_back(object); }
    void DisableAllObjects();

    engine::Component* ComponentAt(int k) const { return componentList_[k].get(); }
    engine::GameObject* SceneObjectAt(int k) const { return sceneObjectList_[k].get(); }

  private:
    friend class PoolController;
    engine::AssetRef<PoolAsset> asset_;
    int id_ = -1;
    engine::Handle<engine::GameObject> parent_;
    std::vector<engine::Handle<engine::Component>> componentList_;
    std::vector<engine::Handle<engine::GameObject>> sceneObjectList_;
    const engine::TypeInfo* componentType_ = nullptr;
    int currentCount_ = 0;
};

// The café's object pools, one ordered list of definitions per town; the current town's list is
// built once, when the café starts. Every copy is made inactive without running any of its hooks,
// so a copy first wakes when a taker activates it.
//
// A take hands out the next free copy from the cursor on, in turn: a copy that is still active is
// in use and is passed over, and a copy that was destroyed is made again in its place. When every
// copy is in use, a growing pool makes one more; a fixed pool hands out nothing (null) and says so
// in a warning line, rather than a copy someone is still using.
class PoolController : public engine::Component {
    ENGINE_COMPONENT(PoolController)
  public:
    engine::Handle<engine::GameObject> ParentTransform_;        // parent of world pools
    engine::Handle<engine::GameObject> CanvasParentTransform_;  // parent of canvas pools
    bool ChangeNames_ = true;
    bool SelfStartPools_ = true;
    bool StartPoolsInOneFrame_ = true;
    std::vector<PooledObjectWorldList> PoolAssetsWorlds_;

    bool InitialPoolingDone() const { return initialPoolingDone_; }

    // Builds the pools of the current town; a second call, once built, changes nothing.
    void StartPools();
    // The pooled component (or copy) at the next free place; null when the pool has none.
    engine::Component* GetObject(int pooledObjectHash, bool incrementCount = true);
    engine::GameObject* GetSceneObject(int pooledObjectHash, bool incrementCount = true);
    void ResetCount(int pooledObjectHash);
    void ResetAllCount();
    void DisableAll(bool resetsCounts = true);
    void DisableAllOfType(int id, bool resetsCount = true);

    // The pool list of the current town, or null.
    const std::vector<engine::AssetRef<PoolAsset>>* PoolAssets_() const;
    // The built pool at an index, or null.
    const PooledObject* pooledObject(int index) const;
    int pooledObjectCount() const { return static_cast<int>(pooledObjects_.size()); }

    void Start() override;

  private:
    void BuildPool(int index, const engine::AssetRef<PoolAsset>& definition);
    bool CheckDefinition(int index, const engine::AssetRef<PoolAsset>& definition) const;
    void InitiatePool(int index, PoolAsset& asset, const engine::AssetRef<PoolAsset>& ref);
    // Makes copy k (placed at k, or appended when k is the count) under the pool's parent, inactive.
    bool SpawnObject(PooledObject& pool, int k);
    // The place of the copy a take hands out, or -1.
    int Take(int index, bool incrementCount);
    PooledObject* PoolAt(int index);
    engine::Routine BuildOnePerFrame(std::vector<engine::AssetRef<PoolAsset>> definitions);

    std::vector<std::unique_ptr<PooledObject>> pooledObjects_;  // by pool index; null: no pool
    bool initialPoolingDone_ = false;
    bool started_ = false;
};

}  // namespace Korvel::Pooling

template <>
struct engine::FieldCodec<Korvel::Pooling::PooledComponentType> {
    static void read(Korvel::Pooling::PooledComponentType& v, const nlohmann::json& j, ReadContext& ctx);
    static void copy(Korvel::Pooling::PooledComponentType& d, const Korvel::Pooling::PooledComponentType& s,
                     const CopyContext&) {
        d = s;
    }
};
