#pragma once
#include <vector>

#include "engine/core/Descriptor.h"
#include "shell/ChangingAssets.h"

namespace Hollowbean {
class WorldsManager;
}

// A café object that a town re-dresses: the sprite of its UI image or sprite renderer, or its
// children (replaced by the town's template). Follows GameManager::CurrentWorld.
class ChangeableAssetPlace : public engine::Component {
    ENGINE_COMPONENT(ChangeableAssetPlace)
  public:
    ChangingAssets::type typeOfAsset_ = ChangingAssets::type::none;
    bool isSet = false;

    // Re-dresses the place for town `sceneId`; a null catalogue means the game manager's.
    void UpdateAsset(int sceneId, Hollowbean::WorldsManager* worldsManager);
    // Every place of GameManager::AssetsToChange for that town; a place whose scene is gone is
    // logged and skipped.
    static void UpdateAll(int sceneId);

    void Awake() override;
    void Start() override;

  private:
    engine::Routine SetAfterFrame();
};

// Re-dresses places on request; no caller in the game.
class ChangeableAssetManager : public engine::Component {
    ENGINE_COMPONENT(ChangeableAssetManager)
  public:
    engine::Handle<Hollowbean::WorldsManager> WorldsManager_;

    // Its static list when that holds any, else every place below this manager's parent object.
    void ChangeComponents(int WorldId);
    // Nothing adds to it.
    static std::vector<engine::Handle<ChangeableAssetPlace>>& Assets_();
};
