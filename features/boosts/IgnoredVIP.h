#pragma once
#include "engine/core/Descriptor.h"

// Stand-in until the VIP walker arrives: taps on the walking VIP figure are only counted.
class IgnoredVIP : public engine::Component {
    ENGINE_COMPONENT(IgnoredVIP)
  public:
    static void Click();
    static int clicks();
};
