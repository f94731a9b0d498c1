#pragma once
#include "engine/core/Descriptor.h"

// Stand-in until the coffee-to-go stand arrives: no prize ever waits, and a pickup only counts the tap.
class CoffeeToGo : public engine::Component {
    ENGINE_COMPONENT(CoffeeToGo)
  public:
    static CoffeeToGo* Instance();
    static bool& IsPrizeWating();
    bool IsDayPassed_ = false;
    bool IsDayPassed() const { return IsDayPassed_; }
    void Awake() override;
    void SetTexturesCTG() {}
    // False and nothing when no money waits.
    bool PickupMoney();
    int pickups() const { return pickups_; }

  private:
    int pickups_ = 0;
};
