/*
 * Holds the picked town in process state, readable and writable through one reference.
 */
#include "features/map/MapCityPopup.h"

#include "engine/core/ProcessState.h"

namespace {
struct MapCityPopupStatics {
    int pickedTown = 0;
};
}  // namespace

int& MapCityPopup::PickedTown() {
    return engine::ProcessState::Get<MapCityPopupStatics>().pickedTown;
}
