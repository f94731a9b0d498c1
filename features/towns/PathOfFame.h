#pragma once
#include "engine/core/Descriptor.h"

// Stand-in until the path of fame arrives: only saves the likes when the café scene goes, losing none.
class PathOfFame : public engine::Component {
    ENGINE_COMPONENT(PathOfFame)
  public:
    void OnDisable() override;
    // Set while the path of fame's city card is open.
    static bool& isPOFStarted_();
};
