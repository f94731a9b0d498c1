#pragma once
// The JSON records of the remote town values, apart from the types so that only the units that
// parse them reach the JSON library.
#include "engine/storage/JsonRecord.h"
#include "features/towns/TownsUnlockBounds.h"

JSON_RECORD(TownsUnlockBounds, enabled, Values)
JSON_RECORD(CoffeePrestige, Prestige)
JSON_RECORD(CoffeePrices, World)
