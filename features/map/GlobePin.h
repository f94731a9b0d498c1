#pragma once
#include <string>

#include "engine/core/Descriptor.h"

// Stand-in until the map pins arrive: showing the city enters or buys the town last picked on the map.
class GlobePin : public engine::Component {
    ENGINE_COMPONENT(GlobePin)
  public:
    bool isPinActive = true;
    std::string townName_;
    bool enoughGems_ = false, enoughMoney_ = false;
    int moneyPrice_ = 0, gemsPrice_ = 0;
    void SetValuesOfTown(const std::string& name, bool enoughGems, bool enoughMoney, int moneyPrice,
                         int gemsPrice);
    void ShowCityInformation(bool fromPin);
};
