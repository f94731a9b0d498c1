#include "cafe/CoffeeTable.h"
#include "cafe/GameManager.h"

namespace Hollowbean {

// Placeholder until the pay-out is written: the visit is counted, nothing lands on the table.
void CoffeeTable::CustomerPaid(bool) {
    if (GameManager* gm = GameManager::Instance()) gm->CountServedCustomer();
}
void CoffeeTable::AddMoney(int amount) {
    moneyAmount_ += amount;
}
void CoffeeTable::AddGems(int amount) {
    gemsAmount_ += amount;
}
bool CoffeeTable::PickupMoney() {
    return false;
}

}  // namespace Hollowbean

namespace Hollowbean {

// Placeholder until the pay-out is written.
void GameManager::TablePaid(int, glm::vec3, int, bool) {}
int GameManager::CoffePrice() const {
    return 5;
}
void GameManager::AddPrestigeExp() {}
void GameManager::AddFame() {}
int GameManager::GetPrestigeExperienceLevelCost() const {
    return 0;
}
engine::EventList& GameManager::OnPrestigeValuesChange() {
    static engine::EventList e;
    return e;
}
engine::EventList& GameManager::OnFameValuesChange() {
    static engine::EventList e;
    return e;
}
engine::Routine GameManager::ShowTablePaidMoney(int, glm::vec3) {
    co_return;
}

}  // namespace Hollowbean
