#include "cafe/GameManager.h"

namespace Hollowbean {

// Placeholder until the wallet is written.
Currency GameManager::GetCurrencyForWorld(int) const { return Currency::Dollar; }
int GameManager::GetMoney(int) const { return 0; }
int GameManager::GetMoneyCurrency(Currency) const { return 0; }
int GameManager::GemsAmount() const { return 0; }
void GameManager::AddMoney(int) {}
void GameManager::AddMoney(int, Currency) {}
void GameManager::AddGems(int) {}
bool GameManager::SpendMoney(int amount) { return amount < 1; }
bool GameManager::SpendMoney(int amount, Currency) { return amount < 1; }
bool GameManager::SpendGems(int) { return false; }
bool GameManager::CheckIfUpgradePossible(const UpgradeAsset*) const { return false; }
bool GameManager::CheckIfUpgradePossible(float) const { return false; }
bool GameManager::CheckIfPurchasePossible(float, int) const { return false; }
void GameManager::TablePaid(int, glm::vec3, int, bool) {}
int GameManager::CoffePrice() const { return 5; }
void GameManager::AddPrestigeExp() {}
void GameManager::AddFame() {}

}  // namespace Hollowbean
