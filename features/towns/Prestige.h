#pragma once
#include "foundation/PopUpWidget.h"

// Stand-in until the star screen arrives: only tells the menu's badge whether the town's next star is due.
class Prestige : public PopUpWidget {
    ENGINE_COMPONENT(Prestige)
  public:
    // Fewer than 3 stars, and the town's experience reaches the next star's cost.
    bool IsUpgradeAvailable() const;
};
