/*
 * Dresses places in a scene with the assets of a town, by changing a sprite or by replacing the
 * child objects. Each place adds itself to the game manager's list on Awake and dresses itself
 * once after its first frame. UpdateAll then re-dresses the listed places for a given town, and
 * ChangeableAssetManager does the same from its own list or from the hierarchy. All these routes
 * end in UpdateAsset, which finds the town's entry for the place's asset type and acts on its
 * change type.
 */
#include "shell/ChangeableAssetPlace.h"

#include "cafe/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "features/towns/WorldsManager.h"

ENGINE_DESCRIBE(ChangeableAssetPlace, engine::Component, ENGINE_FIELD(typeOfAsset_), ENGINE_FIELD(isSet))
ENGINE_DESCRIBE(ChangeableAssetManager, engine::Component, ENGINE_FIELD(WorldsManager_),
                ENGINE_METHOD(ChangeComponents))

using Hollowbean::GameManager;

void ChangeableAssetPlace::Awake() {
    GameManager::S().AssetsToChange.push_back(this);
}

void ChangeableAssetPlace::Start() {
    if (!isSet) StartCoroutine(SetAfterFrame());
}

// isSet is tested again after the wait because it may have been set in the meantime. It is raised
// before the game manager is ready, so it means that the first dressing is arranged, not that it
// is done.
engine::Routine ChangeableAssetPlace::SetAfterFrame() {
    co_await engine::WaitForEndOfFrame();
    if (isSet) co_return;
    isSet = true;
    engine::Handle<ChangeableAssetPlace> self = this;
    // The callback may run after the place was destroyed, so it holds a handle and tests it.
    GameManager::WaitForGameManager(this, [self] {
        if (auto* place = self.get()) place->UpdateAsset(GameManager::CurrentWorld(), nullptr);
    });
}

void ChangeableAssetPlace::UpdateAll(int sceneId) {
    // Copied: a template placed below may hold places that add themselves to the list.
    const auto places = GameManager::S().AssetsToChange;
    for (const auto& handle : places) {
        if (ChangeableAssetPlace* place = handle.get())
            place->UpdateAsset(sceneId, nullptr);
        else
            engine::Log::Error(
                "ChangeableAssetPlace: the component was not found (its scene is gone); skipped");
    }
}

// A null worldsManager means the game manager's own catalogue. Without either, or without an entry
// for this asset type, the error is logged and the place keeps its present look.
void ChangeableAssetPlace::UpdateAsset(int sceneId, Hollowbean::WorldsManager* worldsManager) {
    if (!worldsManager)
        if (auto* gm = GameManager::Instance()) worldsManager = gm->WorldsManager();
    if (!worldsManager) {
        engine::Log::Error("ChangeableAssetPlace: no towns catalogue to dress " + name());
        return;
    }
    const World* world = worldsManager->GetWorld(sceneId);
    const ChangingAssets* entry = world->GetChangeableAsset(static_cast<int>(typeOfAsset_));
    if (!entry) {
        engine::Log::Error(std::string("Asset <b><color=red>") + ChangingAssets::TypeName(typeOfAsset_) +
                           "</color></b> not found for " + name());
        return;
    }
    const ChangeableAsset& asset = entry->Asset();
    switch (entry->GetChangeType()) {
        case ChangingAssets::changeType::UiImage:
            // A place that lacks the component its entry asks for is left unchanged, without a log
            // line.
            if (auto* image = gameObject()->GetComponent<engine::ui::Image>())
                image->sprite = asset.AssetObjectSprite;
            break;
        case ChangingAssets::changeType::SpriteRenderer:
            if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>())
                sprite->sprite = asset.AssetObjectSprite;
            break;
        case ChangingAssets::changeType::SceneObject: {
            // At once, not at the end of the frame, so that old and new never show together.
            const std::vector<engine::Transform*> children = transform().children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                engine::DestroyImmediate((*it)->gameObject());
            // The old children are already gone here, so an entry without a template leaves the
            // place empty.
            if (!asset.AssetObject) break;
            engine::GameObject* copy = engine::Instantiate(asset.AssetObject.get(), &transform());
            // When the flag is set, the copy keeps the transform it got from Instantiate.
            // Otherwise scale, position and rotation come from the entry, relative to this place.
            if (!asset.NoChangesInTransform) {
                copy->transform().set_localScale(asset.LocalScale);
                copy->transform().set_localPosition(asset.LocalPosition);
                copy->transform().set_localRotation(engine::Transform::Euler(asset.LocalRotation));
            }
            break;
        }
        case ChangingAssets::changeType::none:
            break;
    }
}

namespace {
struct AssetManagerStatics {
    std::vector<engine::Handle<ChangeableAssetPlace>> assets;
};
}  // namespace

std::vector<engine::Handle<ChangeableAssetPlace>>& ChangeableAssetManager::Assets_() {
    return engine::ProcessState::Get<AssetManagerStatics>().assets;
}

// When the list is empty, the places below the parent object are used for this call only: they go
// into the local copy and not into the shared list.
void ChangeableAssetManager::ChangeComponents(int WorldId) {
    // Handles: dressing one place may remove another that sat below it.
    std::vector<engine::Handle<ChangeableAssetPlace>> places = Assets_();
    if (places.empty())
        if (engine::Transform* parent = transform().parent())
            for (ChangeableAssetPlace* p :
                 parent->gameObject()->GetComponentsInChildren<ChangeableAssetPlace>())
                places.push_back(p);
    // An unset WorldsManager_ arrives as null, and UpdateAsset then falls back to the game
    // manager's catalogue.
    for (const auto& h : places)
        if (ChangeableAssetPlace* place = h.get()) place->UpdateAsset(WorldId, WorldsManager_.get());
}
