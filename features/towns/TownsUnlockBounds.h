#pragma once
#include <vector>

#include "engine/storage/JsonRecord.h"

// Read from remote JSON: the town order ("WorldOrder", world numbers) or the likes needed per town
// index ("TownsUnlockBoundsOverrides", switched on by `enabled`).
struct TownsUnlockBounds {
    bool enabled = false;
    std::vector<int> Values;
};
JSON_RECORD(TownsUnlockBounds, enabled, Values)

// "CoffeePrices": per town index, the coffee price per prestige level.
struct CoffeePrestige {
    std::vector<int> Prestige;
};
JSON_RECORD(CoffeePrestige, Prestige)
struct CoffeePrices {
    std::vector<CoffeePrestige> World;
};
JSON_RECORD(CoffeePrices, World)
