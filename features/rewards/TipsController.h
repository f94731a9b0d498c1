#pragma once
#include "engine/core/Descriptor.h"

// Stand-in until the tips arrive: shows no tip; it only remembers whether a flying-boost tip is up.
class TipsController : public engine::Component {
    ENGINE_COMPONENT(TipsController)
  public:
    static TipsController* Instance();
    bool flyingBoost_ = false;
    void UnsetFlyingBoosts() { flyingBoost_ = false; }
    void Awake() override;
};
