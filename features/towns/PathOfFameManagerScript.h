#pragma once
#include "engine/core/Descriptor.h"

// Stand-in until the path-of-fame town cards arrive: an empty component the registry can point to.
class PathOfFameManagerScript : public engine::Component {
    ENGINE_COMPONENT(PathOfFameManagerScript)
};
