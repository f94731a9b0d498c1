#pragma once
#include "engine/core/Descriptor.h"

// Stand-in until the gems-to-coins screen arrives: an empty component the registry can point to.
class GemToCoinsPopUp : public engine::Component {
    ENGINE_COMPONENT(GemToCoinsPopUp)
};
