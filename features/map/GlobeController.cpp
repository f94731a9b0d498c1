/*
 * Turns one-based town ids into pins: id 1 gives entry 0, while 0 or an id beyond the list gives
 * null.
 */
#include "features/map/GlobeController.h"

ENGINE_DESCRIBE(GlobeController, engine::Component, ENGINE_FIELD(globePinList_))

GlobePin* GlobeController::PinOfWorld(int worldId) const {
    const int i = worldId - 1;
    return i >= 0 && i < static_cast<int>(globePinList_.size()) ? globePinList_[i].get() : nullptr;
}
