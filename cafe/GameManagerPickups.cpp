#include "cafe/GameManager.h"

namespace Hollowbean {

// Placeholder until the boost pick-up flow is written.
void GameManager::PickupBoost(int) {}
void GameManager::BoostForAd(int) {}
void GameManager::BoostForGems(int) {}
void GameManager::ShowBoostDisappearingParticle(glm::vec3) {}

}  // namespace Hollowbean
