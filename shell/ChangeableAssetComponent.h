#pragma once
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"

// The sprites of one kind for one town, one per sub-type A..E.
struct ChangeableAssetWorld {
    ENGINE_RECORD_BODY(ChangeableAssetWorld)
    std::vector<std::string> Elements;
};

// One row of the sprite table: a kind, with one entry per town index.
struct ChangeableAssetCompLister {
    ENGINE_RECORD_BODY(ChangeableAssetCompLister)
    std::string name;  // a label for whoever edits the table
    std::vector<ChangeableAssetWorld> world;
};

// An image or sprite renderer that takes its town's sprite from the scene's sprite table each time
// it is enabled, 0.2 s later; hidden meanwhile.
class ChangeableAssetComponent : public engine::Component {
    ENGINE_COMPONENT(ChangeableAssetComponent)
  public:
    enum class TypeID : int { None = 0, CaffeeCupSprite = 1, Avatar = 2, Bar = 3, Floor = 4 };
    enum class TypeSubID : int { None = 0, A = 1, B = 2, C = 3, D = 4, E = 5 };

    TypeID Type_ = TypeID::None;
    TypeSubID SubType_ = TypeSubID::None;

    // Hides, then 0.2 s later shows with the sprite of town `worldId` (-1: GameProgress::CurrentCafe).
    void ChangeComponents(int worldId);
    void AddToStaticClist();

    void Awake() override;
    void OnEnable() override;

  private:
    engine::Routine ShowLater(int worldId);
    const std::string* SpriteFor(int town) const;
};

// Holds the scene's sprite table and re-dresses the components on request (no caller in the game).
class ChangeableAssetComponentManager : public engine::Component {
    ENGINE_COMPONENT(ChangeableAssetComponentManager)
  public:
    std::vector<ChangeableAssetCompLister> Types_;  // one row per TypeID from CaffeeCupSprite on

    // The table as published on the manager's first frame.
    static std::vector<ChangeableAssetCompLister>& Types();
    // Every component ever created; nothing removes them, so dead ones are skipped.
    static std::vector<engine::Handle<ChangeableAssetComponent>>& Assets_();

    void SetValues();
    void LoadForAll(int worldid);
    // Only the components below this manager's parent object.
    void LoadForAllStatic(int worldid);

    void Start() override;
};
