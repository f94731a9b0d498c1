/*
 * Finds a town by linear search; an empty list means no town has ended.
 */
#include "features/rewards/ManagerPopup.h"

#include <algorithm>

ENGINE_DESCRIBE(ManagerPopup, PopUpWidget, ENGINE_FIELD(endedTowns_))

bool ManagerPopup::GetEndedIdleManagersTown(int townId) const {
    return std::find(endedTowns_.begin(), endedTowns_.end(), townId) != endedTowns_.end();
}
