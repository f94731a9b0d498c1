#pragma once
#include "foundation/PopUpWidget.h"

// Stand-in until the happy hours arrive: its steps are data, and the menu's badge asks whether one is left.
class HappyHours : public PopUpWidget {
    ENGINE_COMPONENT(HappyHours)
  public:
    int currentStep_ = 0;
    int lastStep_ = 3;
    // A step is left, and outside town 0 that is all; town 0 also needs its seats at the menu's
    // level and the boost tutorial done.
    bool IsAvailableForNotification() const;
};
