#pragma once
#include "engine/core/Descriptor.h"
#include "features/towns/World.h"

namespace Hollowbean {

// Town lookups for the café and the features; sits on the game manager's object.
class WorldsManager : public engine::Component {
    ENGINE_COMPONENT(WorldsManager)
  public:
    engine::AssetRef<::AllWorlds> AllWorlds_;

    ::AllWorlds* AllWorlds() const { return AllWorlds_.get(); }
    std::vector<World*> Worlds() const { return AllWorlds_->Worlds(); }
    // -1: the current town.
    World* GetWorld(int worldId) const;
    const WorldPrestigeElements& GetPrestigeElement(int prestigeElementID) const;
    // worldId -1: the current town; prestigeLvl -1: that town's stored prestige level.
    WorldData* GetWorldData(int worldId, int prestigeLvl) const;
    int GetNextSeatCost(int seats) const;
    int GetNextWaitressCost(int level) const;
    int GetNextGeneratorCost(int level) const;
    int GetNextTapBoostCost(int level) const;
    int GetPrestigeExperienceCost(int prestigeLvl) const;
    int WorldToWorldId(World::worldNumber world) const;
};

}  // namespace Hollowbean
