#pragma once
#include <vector>

// Their JSON reading and writing is in TownsUnlockBoundsRecords.h, for the units that parse them.
// Read from remote JSON: the town order ("WorldOrder", world numbers) or the likes needed per town
// index ("TownsUnlockBoundsOverrides", switched on by `enabled`).
struct TownsUnlockBounds {
    bool enabled = false;
    std::vector<int> Values;
};

// "CoffeePrices": per town index, the coffee price per prestige level.
struct CoffeePrestige {
    std::vector<int> Prestige;
};
struct CoffeePrices {
    std::vector<CoffeePrestige> World;
};
