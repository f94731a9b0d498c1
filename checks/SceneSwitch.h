#pragma once
#include "engine/core/Descriptor.h"

namespace checks {

// Loads a scene by build index after a delay in game time: a stand-in boot step for scenes that
// have no start-up logic of their own yet.
class SceneSwitch : public engine::Component {
    ENGINE_COMPONENT(SceneSwitch)
  public:
    int buildIndex = 1;
    float delay = 0.5f;
    bool async = true;

    void Start() override;
    void Go();
};

}  // namespace checks
