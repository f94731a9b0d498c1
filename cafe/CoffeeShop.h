#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Descriptor.h"

class TutorialActions;
class TableSpace;

namespace engine {
class BoxCollider;
}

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
    // The onboarding's step actions, told when a purchase is found affordable; unset outside it.
    engine::Handle<::TutorialActions> TutorialActions_;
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
    engine::Handle<engine::BoxCollider> VipCollider_;  // the VIP visitor's tap area; may be absent
    int BlockColliders = 0;
    void SetTableColliders(bool state);
    // The same colliders as SetTableColliders, on exactly when BlockColliders is at least 1.
    void UpdateTableColliders();
    void SetBoostsColliders(bool state);
    void SetVipCollider(bool state);

    // Buys one seat: the next seat of an open table, else the next table. False short of money or
    // when the seat table is at its end; nothing is spent then.
    bool BuyNextSeat();

    // ---- Pot tap ----
    enum class Boost : int { INSTANT_PROGRESS = 1, INSTANT_TIME = 2, TIME_SPEEDUP = 3 };
    int BoostType_ = static_cast<int>(Boost::INSTANT_TIME);
    float BoostReminderdDelay_ = 5;
    float TapHandTime_ = 2;
    int fullTapsAmount_ = 10;
    engine::Handle<engine::GameObject> TimeBoostButton_;
    float TapHandTime() const { return TapHandTime_; }
    float BoostAcumulator() const { return boostAcumulator_; }
    float BoostTimeScaleValue() const { return boostTimeScaleValue_; }
    void BoostShop();
    void ApplyBoost();
    void RemoveBoost();
    void ShowBoost();
    void HintBoost();
    void SetCheckTapHand(bool value);
    void EnableTimeBoost(bool state);
    void Update() override;
    // ---- end of pot tap ----

    void Awake() override;
    void OnDestroy() override;

  private:
    float lastBoostTS_ = -1;
    bool checkTapHand_ = true;
    std::deque<float> tapTimes_;
    float boostAcumulator_ = 0;
    float boostTimeScaleValue_ = 0;

    void CoffeeShop__CustomerAbandonedTableEvent(CoffeeTable* table, TableSpace* space,
                                                 CoffeeCustomer* customer);
    void CoffeeShop__CustomerAbandonedShopEvent(CoffeeCustomer* customer);
    int tableCursor_ = 0;
};

}  // namespace Hollowbean
