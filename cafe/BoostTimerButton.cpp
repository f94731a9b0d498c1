/*
 * Smooths the manager's time modifier and turns each frame's elapsed time into a clockwise step of
 * the hand; pot taps add theirs through the same Turn.
 */
#include "cafe/BoostTimerButton.h"

#include <glm/glm.hpp>

#include "cafe/FloorAnimator.h"
#include "cafe/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Hollowbean {

ENGINE_DESCRIBE(BoostTimerButton, engine::Component, ENGINE_FIELD(Pointer_), ENGINE_FIELD(RotationDuration_),
                ENGINE_FIELD(BoostModifier_), ENGINE_FIELD(BoostEasing_))

void BoostTimerButton::Awake() {
    Animator_ = gameObject()->GetComponent<engine::Animator>();
}

void BoostTimerButton::Update() {
    const GameManager* gm = GameManager::Instance();
    const float modifier = gm ? gm->TimeModifier() : 1.0f;
    AnimFloat(Animator_.get(), "BoostTime", modifier);
    // The weight counts per frame, not per second: at 0.9, a drop from 1 to 0.5 reads 0.55 after
    // one frame.
    currentModifier_ = glm::mix(currentModifier_, modifier, BoostEasing_);
    float d = engine::Time::deltaTime() / currentModifier_;
    // At a settled 0.5 the division doubled the step, and the default factor 2 makes it fourfold.
    if (currentModifier_ < 0.9f) d *= BoostModifier_;
    Turn(d / RotationDuration_);
}

void BoostTimerButton::Turn(float turns) {
    // Clockwise on screen: the screen turns by minus the object's angle about z.
    if (engine::GameObject* pointer = Pointer_.get())
        pointer->transform().Rotate(glm::vec3(0, 0, -360.0f * turns));
}

}  // namespace Hollowbean
