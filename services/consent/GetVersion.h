#pragma once
#include <string>

#include "engine/core/Descriptor.h"

// The version label. Content may set a text; left empty, it shows the build's own version.
class GetVersion : public engine::Component {
    ENGINE_COMPONENT(GetVersion)
  public:
    std::string VersionName_;
    static const std::string& VersionName();

    void Awake() override;
};
