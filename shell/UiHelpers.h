#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Descriptor.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Animator;
}

// A text that opens its address when tapped anywhere on it.
class HyperLinkText : public engine::Component, public engine::ui::IPointerClickHandler {
    ENGINE_COMPONENT(HyperLinkText)
  public:
    std::string url_;
    void OnPointerClick(const engine::ui::PointerEventData& e) override;
};

// Tap feedback: shows at a point and, unless static, glides there at a pace that ignores the
// game speed.
class PressReactionVisual : public engine::Component {
    ENGINE_COMPONENT(PressReactionVisual)
  public:
    bool Static_ = true;
    float TimeToStopEmittingParticles_ = 0;  // kept with the data; nothing reads it
    float LerpSpeed_ = 10;
    glm::vec3 targetPos_{0, 0, 0};

    void SetupPressReaction(glm::vec3 position, bool forcePosition);
    void Evt_DisableObject();
    void Update() override;
};

// Animation events that switch off or remove an object when a clip ends.
class AnimatorDisableWhenFinished : public engine::Component {
    ENGINE_COMPONENT(AnimatorDisableWhenFinished)
  public:
    engine::Handle<engine::GameObject> TargetSceneObject_;

    void Evt_DisableObject();
    void Evt_DestroyObject();
    void Evt_DisableTargetObject();
    void Evt_DestroyTargetObject();
};

// Applies the animator's current pose in the frame the object comes on, not one frame later.
class AnimatorUpdateOnActivate : public engine::Component {
    ENGINE_COMPONENT(AnimatorUpdateOnActivate)
  public:
    engine::Handle<engine::Animator> MainAnimator_;
    void OnEnable() override;
};

// A marker; it does nothing.
class OnActivated : public engine::Component {
    ENGINE_COMPONENT(OnActivated)
};

// Keeps its object hidden once a parent was hidden: going off turns its own object off.
class DeactivateWhenDisabled : public engine::Component {
    ENGINE_COMPONENT(DeactivateWhenDisabled)
  public:
    void OnDisable() override;
};
