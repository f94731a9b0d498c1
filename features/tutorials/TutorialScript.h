#pragma once
#include "engine/core/Descriptor.h"

// The onboarding tutorial. Until its steps are built it stands in as a tutorial whose last step is
// already done: starting it marks the onboarding finished and removes the tutorial object.
class TutorialScript : public engine::Component {
    ENGINE_COMPONENT(TutorialScript)
  public:
    static constexpr float TimeBetweenStepActions = 0.7f;
    void StartTutorial();
};
