#pragma once
#include <vector>

#include "engine/core/Descriptor.h"
#include "features/map/GlobePin.h"

// Stand-in until the globe arrives: only its pins (World.WorldID - 1 for a town) and water refreshes.
class GlobeController : public engine::Component {
    ENGINE_COMPONENT(GlobeController)
  public:
    std::vector<engine::Handle<GlobePin>> globePinList_;
    GlobePin* PinOfWorld(int worldId) const;
    void SetWaterMaterial() { ++waterRefreshes_; }
    int waterRefreshes() const { return waterRefreshes_; }

  private:
    int waterRefreshes_ = 0;
};
