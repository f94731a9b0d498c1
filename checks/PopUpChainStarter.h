#pragma once
#include "engine/core/Descriptor.h"
#include "engine/core/GameObject.h"

namespace Hollowbean {

// Shows one chain from its first popup when the scene starts (making the chain prefab when the
// scene has no PopUp), since nothing in the game starts one yet.
class PopUpChainStarter : public engine::Component {
    ENGINE_COMPONENT(PopUpChainStarter)
  public:
    engine::Handle<engine::GameObject> chainPrefab;
    int setIndex = 0;
    void Start() override;
};

}  // namespace Hollowbean
