#pragma once
#include "engine/core/Descriptor.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
namespace ui {
class Image;
}
}  // namespace engine

// The café's entry fade: a full-screen cover that fades away once the scene is in place.
class FadingAction : public engine::Component {
    ENGINE_COMPONENT(FadingAction)
  public:
    engine::Handle<engine::GameObject> imageSceneObject_;
    engine::Handle<engine::Animator> fadingAnimator_;  // triggers "FadeIn", "FadeInAfterTutorial", "FadeOut"
    engine::Handle<engine::GameObject> tapToContinue_;
    engine::Handle<engine::ui::Image> imageBackground_;  // swallows taps while it is a raycast target

    engine::ui::Image* ImageBgProperty() const;
    void Start() override;
    void FadeIn();
    void FadeOutAfterOpenMap();

  private:
    engine::Routine WaitForGameManager();
};

// Receives the fade background's animation events.
class FadingBackGroundAnimationEvents : public engine::Component {
    ENGINE_COMPONENT(FadingBackGroundAnimationEvents)
  public:
    void EVT_TurnOffTableColliders();
    // Table colliders come back elsewhere (popups closing, the map closing, tutorials).
    void EVT_TurnOnTableColliders() {}
};
