/*
 * Small independent components that react to taps, animation events and being switched on or off.
 * Apart from the tap visual, which keeps a target position between its setup and its updates, they
 * hold no changing state of their own.
 */
#include "shell/UiHelpers.h"

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/OpenUrl.h"

ENGINE_DESCRIBE(HyperLinkText, engine::Component, ENGINE_FIELD(url_))
ENGINE_DESCRIBE(PressReactionVisual, engine::Component, ENGINE_FIELD(Static_),
                ENGINE_FIELD(TimeToStopEmittingParticles_), ENGINE_FIELD(LerpSpeed_),
                ENGINE_FIELD(targetPos_), ENGINE_METHOD(Evt_DisableObject))
ENGINE_DESCRIBE(AnimatorDisableWhenFinished, engine::Component, ENGINE_FIELD(TargetSceneObject_),
                ENGINE_METHOD(Evt_DisableObject), ENGINE_METHOD(Evt_DestroyObject),
                ENGINE_METHOD(Evt_DisableTargetObject), ENGINE_METHOD(Evt_DestroyTargetObject))
ENGINE_DESCRIBE(AnimatorUpdateOnActivate, engine::Component, ENGINE_FIELD(MainAnimator_))
ENGINE_DESCRIBE(OnActivated, engine::Component)
ENGINE_DESCRIBE(DeactivateWhenDisabled, engine::Component)

void HyperLinkText::OnPointerClick(const engine::ui::PointerEventData&) {
    engine::OpenUrl::Open(url_);
}

void PressReactionVisual::SetupPressReaction(glm::vec3 position, bool forcePosition) {
    targetPos_ = position;
    // Without a jump the object starts from where it was last left, and Update moves it towards
    // the target. The position is set before the object is switched on, so it does not appear at
    // the old spot first.
    if (Static_ || forcePosition) transform().set_position(position);
    gameObject()->SetActive(true);
}

void PressReactionVisual::Evt_DisableObject() {
    gameObject()->SetActive(false);
}

void PressReactionVisual::Update() {
    if (Static_) return;
    // This is the share of the remaining distance covered in one frame, so the movement slows as
    // it nears the target. At speed 10 and 60 frames a second it is about 0.17.
    const float t = engine::Time::unscaledDeltaTime() * LerpSpeed_;
    transform().set_position(glm::mix(transform().position(), targetPos_, t));
}

void AnimatorDisableWhenFinished::Evt_DisableObject() {
    gameObject()->SetActive(false);
}
void AnimatorDisableWhenFinished::Evt_DestroyObject() {
    engine::Destroy(gameObject());
}
void AnimatorDisableWhenFinished::Evt_DisableTargetObject() {
    // The target may be unset or already destroyed; the event then does nothing.
    if (auto* target = TargetSceneObject_.get()) target->SetActive(false);
}
void AnimatorDisableWhenFinished::Evt_DestroyTargetObject() {
    if (auto* target = TargetSceneObject_.get()) engine::Destroy(target);
}

void AnimatorUpdateOnActivate::OnEnable() {
    // An assigned animator takes precedence; otherwise the one on this object is used, if there is
    // one.
    auto* animator = MainAnimator_ ? MainAnimator_.get() : gameObject()->GetComponent<engine::Animator>();
    if (animator) animator->Update(0.0001f);
}

void DeactivateWhenDisabled::OnDisable() {
    // Going off with a parent leaves the object's own active flag on, so it is cleared here to
    // stop the object from returning with the parent.
    gameObject()->SetActive(false);
}
