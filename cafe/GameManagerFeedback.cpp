#include "cafe/GameManager.h"

namespace Hollowbean {

// Placeholder until the floor feedback is written.
void GameManager::ShowMoneyFly(float, glm::vec3, bool, float, int) {}
void GameManager::ShowGemsFly(float, glm::vec3, bool, float, int) {}
void GameManager::ShowLikeFly(glm::vec3, bool, float, int) {}
void GameManager::ShowMoneyFloater(float, glm::vec3, int, bool) {}
void GameManager::ShowBoostFloater(const std::string&, glm::vec3, int, bool) {}
void GameManager::ShowUpgradeFloater(const std::string&, glm::vec3, int, bool) {}
void GameManager::ShowMoneyParticles(glm::vec3) {}
void GameManager::FlyMoney(int, float, glm::vec3) {}
void GameManager::FlyGems(int, float, glm::vec3) {}
void GameManager::ShowIdleGems(int, glm::vec3) {}
void GameManager::ShowGemsFlyAway(int, glm::vec3) {}

}  // namespace Hollowbean
