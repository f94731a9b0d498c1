#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/PathSpline.h"
#include "engine/core/Descriptor.h"
#include "engine/core/EventList.h"

namespace engine {
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace Hollowbean {
class CoffeeCustomer;
}

// One seat of a table: the road from the door to it, its stool, where the cup goes, who booked it.
class TableSpace : public engine::Component {
    ENGINE_COMPONENT(TableSpace)
  public:
    engine::Handle<engine::PathSpline> RoadToTable_;
    engine::Handle<engine::GameObject> Hoker_;  // the stool; may be absent
    engine::Handle<Hollowbean::CoffeeCustomer> Client_;
    bool isEnabled_ = false;
    engine::Handle<engine::GameObject> CupPosition_;

    engine::PathSpline* RoadToTable() const { return RoadToTable_.get(); }
    engine::GameObject* Hoker() const { return Hoker_.get(); }
    Hollowbean::CoffeeCustomer* Client() const;
    engine::GameObject* CupPosition() const { return CupPosition_.get(); }
    bool IsEnabled() const { return isEnabled_; }
    void set_IsEnabled(bool value);
    bool IsSpaceFree() const;

    void AddClient(Hollowbean::CoffeeCustomer* client);
    void RemoveClient();
    void OnClientSitDown();
    void OnAddedToTable();
    void Happy(int index);
    void HappyDelay();
    void BoostProgress(float progress);
    void BoostTime(float time);
    void ShowBoost();

  private:
    void ShowStool(bool show);
    engine::Animator* StoolAnimator() const;
};

namespace Hollowbean {

// A café table: its seats in opening order, its road from the bar, its share of the spawn rate.
class CoffeeTable : public engine::Component {
    ENGINE_COMPONENT(CoffeeTable)
  public:
    std::vector<engine::Handle<TableSpace>> TableSpaces_;
    int maxAvailableSpace_ = 0;
    engine::Handle<engine::PathSpline> WaitressRoad_;
    engine::Handle<engine::Animator> Animator_;
    engine::Handle<engine::SpriteRenderer> Model_;  // the table's art, tinted by the highlight
    float DecreaseSpawnRate_ = 0;
    bool highlighted_ = false;
    int currentAvailableSpace_ = 0;
    int currentTableLevel_ = 0;

    const std::vector<engine::Handle<TableSpace>>& TableSpaces() const { return TableSpaces_; }
    int maxAvailableSpace() const { return maxAvailableSpace_; }
    int CurrentAvailableSpace() const { return currentAvailableSpace_; }
    int CurrentLevel() const { return currentTableLevel_; }
    engine::PathSpline* WaitressRoad() const { return WaitressRoad_.get(); }
    float DecreaseSpawnRate() const { return DecreaseSpawnRate_; }
    bool Highlighted() const { return highlighted_; }
    bool IsSomeoneUsingTable() const { return maxAvailableSpace_ != currentAvailableSpace_; }

    TableSpace* BookTable(CoffeeCustomer* customer);
    void Reserve(TableSpace* space, CoffeeCustomer* customer);
    void FreeSpace(TableSpace* space);
    bool AddNewSeat(bool shouldAnimate = true);
    void Upgrade(int lvl);
    void TableBought();
    void TableUpgraded();
    void ExactCustomerCoffeeDeliever(CoffeeCustomer* customer);
    bool CheckForCustomer(const CoffeeCustomer* customer) const;
    bool CheckForWaitingCustomer() const;
    void HighlightTable(bool bValue);
    void AnimateHighlightTable(bool bValue);
    int GetNextTableUpgrade() const { return currentTableLevel_ + 1; }
    int ReturnSeatNumber() const { return static_cast<int>(TableSpaces_.size()); }

    // ---- Pay-out onto the table's pile ----
    // The pile's parts; any may be absent.
    engine::Handle<engine::Animator> MoneyAnimator_;  // float "amount", trigger "Happy"
    engine::Handle<engine::Animator> GemsAnimator_;   // its sprites are the gem pile
    engine::Handle<engine::TextLabel> MoneyValue_;
    engine::Handle<engine::TextLabel> GemsValue_;
    engine::Handle<engine::GameObject> vipEffect_;  // with a particle system
    // Coin stacks of the money pile, one shown per payment waiting.
    std::vector<engine::Handle<engine::SpriteRenderer>> MoneyStacks_;
    engine::EventList OnMoneyClaimed_;

    void CustomerPaid(bool isVip);
    void AddMoney(int amount);
    void AddGems(int amount);
    // Collects the pile; false when no money waits on the table.
    bool PickupMoney();
    int MoneyAmount() const { return moneyAmount_; }
    int GemsAmount() const { return gemsAmount_; }
    int transactionNumber() const { return transactionsNumber_; }
    bool IsVip() const { return isVip_; }
    void HideShowGems(bool state);
    // ---- end of pay-out ----

    void Awake() override;

  private:
    engine::Routine GemsHappyLater();
    int moneyAmount_ = 0;
    int gemsAmount_ = 0;
    int transactionsNumber_ = 0;
    bool isVip_ = false;
};

}  // namespace Hollowbean
