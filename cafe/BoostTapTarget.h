#pragma once
#include "engine/core/Descriptor.h"
#include "engine/core/EventList.h"

namespace Hollowbean {

// The pot's tap target: a tap that lands on this object's collider (and not on the UI) runs
// `onTap`. The pot is tapped apart from the floor's pick-up router.
class BoostTapTarget : public engine::Component {
    ENGINE_COMPONENT(BoostTapTarget)
  public:
    engine::EventList onTap;

    void Update() override;
};

}  // namespace Hollowbean
