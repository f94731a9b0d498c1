#include "cafe/GameManager.h"

namespace Hollowbean {

// Placeholder until the upgrades are written.
void GameManager::UpdatePrices() {}
void GameManager::CheckUpgradesAvailability() {}
void GameManager::CheckNextWorldAvailability() {}

}  // namespace Hollowbean
