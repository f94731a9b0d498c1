#include "cafe/CoffeeTable.h"
#include "cafe/GameManager.h"

namespace Hollowbean {

// Placeholder until the pay-out is written: the visit is counted, nothing lands on the table.
void CoffeeTable::CustomerPaid(bool) {
    if (GameManager* gm = GameManager::Instance()) gm->CountServedCustomer();
}
void CoffeeTable::AddMoney(int amount) { moneyAmount_ += amount; }
void CoffeeTable::AddGems(int amount) { gemsAmount_ += amount; }
bool CoffeeTable::PickupMoney() { return false; }

}  // namespace Hollowbean
