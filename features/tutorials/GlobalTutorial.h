#pragma once
#include "engine/core/Descriptor.h"

// Stand-in until the feature tutorials arrive: runs none; only the flag that keeps the café quiet.
class GlobalTutorial : public engine::Component {
    ENGINE_COMPONENT(GlobalTutorial)
  public:
    static bool& IsTutorialRunning();
};
