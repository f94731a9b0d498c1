#pragma once
#include "engine/core/Descriptor.h"

// Stand-in until the globe can be dragged: it never spins, zooms or leaves for the shop.
class spinningGlobe : public engine::Component {
    ENGINE_COMPONENT(spinningGlobe)
  public:
    void GoToTheShop() {}
    // The globe is not dragged yet, so it never steps.
    float RotationFrameDifference() const { return 0; }
    void ZoomOut() {}
};
