#include "features/towns/MapCityPOF.h"

#include "engine/core/ProcessState.h"

namespace {
struct MapCityPOFStatics {
    int pickedTown = 0;
};
}  // namespace

int& MapCityPOF::PickedTown() {
    return engine::ProcessState::Get<MapCityPOFStatics>().pickedTown;
}
