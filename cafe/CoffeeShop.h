#pragma once
#include <functional>
#include <vector>

#include "engine/core/Descriptor.h"

class TableSpace;

namespace Korvel::Pooling {
class PoolController;
}

namespace Hollowbean {

class CoffeeBar;
class CoffeeCustomer;
class CoffeeTable;

// The customer side of one café floor: its tables in buying order, the seats opened, who is leaving.
class CoffeeShop : public engine::Component {
    ENGINE_COMPONENT(CoffeeShop)
  public:
    using CustomerAbandonedTableEvent = std::function<void(CoffeeTable*, TableSpace*, CoffeeCustomer*)>;
    using CustomerAbandonedShopEvent = std::function<void(CoffeeCustomer*)>;

    std::vector<engine::Handle<CoffeeTable>> CoffeeTables_;
    engine::Handle<Hollowbean::CoffeeBar> CoffeeBar_;
    engine::Handle<Korvel::Pooling::PoolController> ShopPoolingController_;
    float CustomerDuration_ = 5;
    float WaitressDuration_ = 5;
    int availableTables_ = 0;
    int availableSeats_ = 0;
    int maxSeats_ = 0;
    std::vector<engine::Handle<CoffeeCustomer>> leavingCustomers_;

    Hollowbean::CoffeeBar* CoffeeBar() const;
    Korvel::Pooling::PoolController* PoolingController() const;
    float CustomerDuration() const { return CustomerDuration_; }
    float WaitressDuration() const { return WaitressDuration_; }
    // The current town's coffee price at its prestige level (5 without a towns catalogue).
    int CoffeePrice() const;
    static int GetCoffeePrice(int TownIndex);
    int AvailableTables() const { return availableTables_; }
    int AvailableSeats() const { return availableSeats_; }

    CoffeeTable* GetFreeTable() const;
    void LoadTables();
    void AddSeatAmount(int seats);
    int CalculateMaxCurrentShopSeats() const;
    engine::Routine ShowTableInTutorial(engine::Handle<CoffeeTable> item, bool seatAdded);

    // The shop's static events; the shop replaces both handlers when it is created.
    static void CustomerAbandonedTable(CoffeeTable* table, TableSpace* space, CoffeeCustomer* customer);
    static void CustomerAbandonedShop(CoffeeCustomer* customer);
    static CustomerAbandonedTableEvent& CustomerAbandonedTableEvent_();
    static CustomerAbandonedShopEvent& CustomerAbandonedShopEvent_();

    // Taps on the floor: the tables' and side buildings' box colliders, the pickups' hitboxes.
    engine::Handle<engine::GameObject> CTGColliders_;
    engine::Handle<engine::GameObject> CSColliders_;
    void SetTableColliders(bool state);
    void SetBoostsColliders(bool state);

    void Awake() override;
    void OnDestroy() override;

  private:
    void CoffeeShop__CustomerAbandonedTableEvent(CoffeeTable* table, TableSpace* space,
                                                 CoffeeCustomer* customer);
    void CoffeeShop__CustomerAbandonedShopEvent(CoffeeCustomer* customer);
    int tableCursor_ = 0;
};

}  // namespace Hollowbean
