// The floor's side of the game manager: the customer spawn, the order queue, and the floor objects.
#include "cafe/CoffeeBar.h"
#include "cafe/CoffeeCustomer.h"
#include "cafe/CoffeeDecoration.h"
#include "cafe/CoffeeGenerator.h"
#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeTable.h"
#include "cafe/CoffeeWaitress.h"
#include "cafe/GameManager.h"
#include "cafe/SpawnerScript.h"
#include "foundation/PoolController.h"

namespace Hollowbean {

CoffeeShop* GameManager::CurrentCoffeeShop() const {
    return CurrentCoffeeShop_.get();
}
CoffeeShop* GameManager::GetCurrentCoffeeShop() const {
    return CurrentCoffeeShop_.get();
}
Hollowbean::CoffeeGenerator* GameManager::CoffeeGenerator() const {
    return CoffeeGenerator_.get();
}
SpawnerScript* GameManager::CurrentSpawner() const {
    return CurrentSpawner_.get();
}

// Spawns nothing while the shop has no free table, so the count of free seats, not the caller,
// limits how many customers come in.
void GameManager::SpawnNewCustomer() {
    CoffeeShop* shop = CurrentCoffeeShop();
    if (!shop || !shop->GetFreeTable()) return;
    Korvel::Pooling::PoolController* pools = shop->PoolingController();
    engine::GameObject* customer = pools ? pools->GetSceneObject(CUSTOMER_POOLING_ID, true) : nullptr;
    if (customer) customer->SetActive(true);
}

// SetToNormal comes first because queueing may make the customer a VIP; in the other order, normal
// would be the last state set.
void GameManager::CustomerArrived(CoffeeCustomer* customer) {
    customer->SetToNormal();
    AddCustomerToQueue(customer);
}

// The VIP mark is used up by the next customer queued: CreateVIP raises the flag once, and one
// customer takes it.
void GameManager::AddCustomerToQueue(CoffeeCustomer* customer) {
    customerQueue_.emplace_back(customer);
    if (nextCustomerIsVip_) {
        customer->SetToVip();
        nextCustomerIsVip_ = false;
    }
}

void GameManager::CreateVIP(float) {
    nextCustomerIsVip_ = true;
}

// Only the head of the queue is looked at. If it is not waiting for coffee yet, the answer is null
// even when customers behind it are, which keeps the serving order.
CoffeeCustomer* GameManager::GetNextCustomer() const {
    if (customerQueue_.empty()) return nullptr;
    CoffeeCustomer* head = customerQueue_.front().get();
    return head && head->IsWaitingForCoffee() ? head : nullptr;
}

void GameManager::RemoveCustomerFromQueue(CoffeeCustomer* customer) {
    for (auto it = customerQueue_.begin(); it != customerQueue_.end(); ++it)
        if (it->get() == customer) {
            // Erasing invalidates the iterator, so the loop ends here; a customer not in the queue
            // changes nothing.
            customerQueue_.erase(it);
            return;
        }
}

void GameManager::NewTableAdded(CoffeeTable* table) {
    if (SpawnerScript* spawner = CurrentSpawner_.get())
        spawner->ChangeSpawnRateMax(table->DecreaseSpawnRate());
}

void GameManager::ChangeSpawnRate(float fValue) {
    if (SpawnerScript* spawner = CurrentSpawner_.get()) spawner->ChangeSpawnRateMax(fValue);
}

void GameManager::SpawnCoffee(engine::GameObject* cupPosition) {
    CoffeeShop* shop = CurrentCoffeeShop();
    Korvel::Pooling::PoolController* pools = shop ? shop->PoolingController() : nullptr;
    engine::Component* c = pools ? pools->GetObject(COFFEE_DECOR_POOLING_ID, true) : nullptr;
    // The cast of a null component gives null, so a missing shop, pool or object ends here without
    // a cup.
    if (auto* decoration = dynamic_cast<CoffeeDecoration*>(c)) decoration->SpawnCoffee(cupPosition);
}

// The coroutine is started on the bar, not on this manager.
void GameManager::WaitressReturned(CoffeeWaitress* waitress) {
    if (CoffeeBar* bar = CoffeeBar_.get()) bar->StartCoroutine(bar->SetWaitingPosition(waitress));
}

}  // namespace Hollowbean
