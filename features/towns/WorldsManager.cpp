/*
 * Turns town and prestige numbers into catalogue entries and upgrade prices. An index of -1 is
 * first replaced by the current town or its stored prestige level; an entry still outside the
 * catalogue then ends in Fatal. The price lookups read the current town's tables and answer -1
 * when there is no such step, so callers must test for -1 before using a price.
 */
#include "features/towns/WorldsManager.h"

#include <cmath>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"

namespace Hollowbean {

ENGINE_DESCRIBE(WorldsManager, engine::Component, ENGINE_FIELD(AllWorlds_))

namespace {
// Lookups outside the catalogue are bugs of the caller: say which, rather than read past an end.
[[noreturn]] void OutOfCatalogue(const char* what, int index) {
    engine::Fatal(std::string("WorldsManager: ") + what + " " + std::to_string(index) +
                  " is not in the towns catalogue");
}

template <class Table>
int NextCost(const Table& table, int level) {
    // The current level is the index of the next step: with three steps, levels 0 to 2 have a
    // price and level 3 gives -1. Fractions are dropped, so 12.9 becomes 12.
    if (level < 0 || level >= static_cast<int>(table.size())) return -1;
    return static_cast<int>(std::trunc(table[level]->UpgradeCost()));
}
}  // namespace

World* WorldsManager::GetWorld(int worldId) const {
    if (worldId == -1) worldId = GameManager::CurrentWorld();
    const auto worlds = Worlds();
    if (worldId < 0 || worldId >= static_cast<int>(worlds.size())) OutOfCatalogue("town", worldId);
    return worlds[worldId];
}

const WorldPrestigeElements& WorldsManager::GetPrestigeElement(int id) const {
    if (id == -1) id = GameManager::CurrentWorld();
    const auto& info = AllWorlds_->WorldsInfo();
    if (id < 0 || id >= static_cast<int>(info.size())) OutOfCatalogue("town slot", id);
    return info[id];
}

WorldData* WorldsManager::GetWorldData(int worldId, int prestigeLvl) const {
    if (worldId == -1) worldId = GameManager::CurrentWorld();
    // Has to come after the town is resolved, because the stored level is looked up by the real
    // town number.
    if (prestigeLvl == -1) prestigeLvl = GameProgress::GetPrestigeLevel(worldId);
    const auto& levels = GetPrestigeElement(worldId).WorldData();
    if (prestigeLvl < 0 || prestigeLvl >= static_cast<int>(levels.size()))
        OutOfCatalogue("prestige level", prestigeLvl);
    return levels[prestigeLvl].get();
}

int WorldsManager::GetNextSeatCost(int seats) const {
    const auto& table = GetWorldData(-1, -1)->SeatsUpgrades();
    if (seats < 0 || seats >= static_cast<int>(table.size())) return -1;
    return table[seats];
}

int WorldsManager::GetNextWaitressCost(int level) const {
    return NextCost(GetWorldData(-1, -1)->WaitressUpgrades(), level);
}
int WorldsManager::GetNextGeneratorCost(int level) const {
    return NextCost(GetWorldData(-1, -1)->GeneratorUpgrades(), level);
}
int WorldsManager::GetNextTapBoostCost(int level) const {
    return NextCost(GetWorldData(-1, -1)->TapBoostUpgrades(), level);
}

int WorldsManager::GetPrestigeExperienceCost(int prestigeLvl) const {
    const auto& levels = GetPrestigeElement(-1).WorldData();
    // Tested before the call because GetWorldData would read -1 as the stored level and end in
    // Fatal for other levels outside the list.
    if (prestigeLvl < 0 || prestigeLvl >= static_cast<int>(levels.size())) return -1;
    return GetWorldData(-1, prestigeLvl)->PrestigeExperience();
}

int WorldsManager::WorldToWorldId(World::worldNumber world) const {
    const auto worlds = Worlds();
    for (size_t i = 0; i < worlds.size(); ++i)
        if (worlds[i]->WorldID() == world) return static_cast<int>(i);
    engine::Log::Error(std::string("town \"") + World::WorldNumberName(world) + "\"not found");
    // Callers must test for this before passing it on: GetWorld would read -1 as the current town.
    return -1;
}

}  // namespace Hollowbean
