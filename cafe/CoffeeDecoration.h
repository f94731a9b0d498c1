#pragma once
#include "engine/core/Descriptor.h"

// The cup left at a customer's seat; it goes back to its pool a moment after the hand-over.
class CoffeeDecoration : public engine::Component {
    ENGINE_COMPONENT(CoffeeDecoration)
  public:
    float DisableDelay_ = 1.5f;
    glm::vec3 startScale_{1, 1, 1};

    void Disabler();
    void SpawnCoffee(engine::GameObject* parent);

    void Awake() override;
    void OnEnable() override;
};
