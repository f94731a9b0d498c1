#pragma once
#include <vector>

#include "foundation/PopUpWidget.h"

// Stand-in until the idle managers' screen arrives: which towns' manager time has ended is data here.
class ManagerPopup : public PopUpWidget {
    ENGINE_COMPONENT(ManagerPopup)
  public:
    std::vector<int> endedTowns_;
    int GetEndedIdleManagersCount() const { return static_cast<int>(endedTowns_.size()); }
    bool GetEndedIdleManagersTown(int townId) const;
};
