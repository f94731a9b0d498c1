#pragma once
#include "engine/core/Descriptor.h"

// Stand-in until the cake shop arrives: no prize ever waits, and a pickup only counts the tap.
class CakeShop : public engine::Component {
    ENGINE_COMPONENT(CakeShop)
  public:
    static CakeShop* Instance();
    static bool& IsPrizeWating();
    bool TimeToPrizePased_ = false;
    bool TimeToPrizePased() const { return TimeToPrizePased_; }
    void Awake() override;
    void CalculateTimeForPrize() {}
    void SetTextureCakeShop() {}
    // False and nothing when no gems wait.
    bool PickupMoney();
    int pickups() const { return pickups_; }

  private:
    int pickups_ = 0;
};
