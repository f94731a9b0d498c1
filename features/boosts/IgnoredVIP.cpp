/*
 * Walks one figure from the start marker's x to the end marker's x, turning its first child along
 * a curve on the way. Spawn places and shows it, StartWalking sets isMoving_ half a second later,
 * and Update then moves it until it passes the end, where DestroyVIP hides it and allows another
 * Spawn. A tap pauses the walk, opens the vip popup and lets the walk go on. Static callers reach
 * the figure through the instance that Awake registers.
 */
#include "features/boosts/IgnoredVIP.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Physics.h"
#include "engine/ui/EventSystem.h"
#include "features/boosts/BoostController.h"
#include "foundation/PopUpManager.h"

namespace {
struct IgnoredVIPStatics {
    engine::Handle<IgnoredVIP> instance;
};
IgnoredVIPStatics& S() {
    return engine::ProcessState::Get<IgnoredVIPStatics>();
}
bool AnyTouchOverUI() {
    for (const engine::Touch& t : engine::Input::touches())
        if (engine::ui::EventSystem::IsPointOverUI(t.position)) return true;
    return false;
}
}  // namespace

ENGINE_DESCRIBE(IgnoredVIP, engine::Component, ENGINE_FIELD(Speed_), ENGINE_FIELD(animation_),
                ENGINE_FIELD(StartPosRect_), ENGINE_FIELD(EndPosRect_), ENGINE_FIELD(RotationCurve_),
                ENGINE_METHOD(Spawn), ENGINE_METHOD(DestroyMe), ENGINE_METHOD(StartMoving))

IgnoredVIP* IgnoredVIP::THIS() {
    return S().instance.get();
}

void IgnoredVIP::Awake() {
    S().instance = this;
    // The markers may ride with the figure, so their places on the floor are read before it moves.
    if (engine::GameObject* m = StartPosRect_.get()) markerStart_ = m->transform().position().x;
    if (engine::GameObject* m = EndPosRect_.get()) markerEnd_ = m->transform().position().x;
    SetCollider(false);
    // Only the child is hidden; this component's own object is left active, since Update and the
    // coroutines run on it.
    if (engine::GameObject* v = Visual()) v->SetActive(false);
}

engine::GameObject* IgnoredVIP::Visual() const {
    return transform().childCount() > 0 ? transform().GetChild(0)->gameObject() : nullptr;
}

void IgnoredVIP::SetCollider(bool on) {
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) box->set_enabled(on);
}

void IgnoredVIP::Spawn() {
    // The flag stays set until DestroyVIP finishes, so a second call cannot throw a walking figure
    // back to the start.
    if (spawned_) return;
    SetCollider(true);
    spawned_ = true;
    startPosistion_ = markerStart_;
    finishPosition_ = markerEnd_;
    glm::vec3 p = transform().position();
    p.x = startPosistion_;
    transform().set_position(p);
    if (engine::GameObject* v = Visual()) v->SetActive(true);
    StartCoroutine(StartWalking());
}

void IgnoredVIP::StartMoving() {
    StartCoroutine(StartWalking());
}

engine::Routine IgnoredVIP::StartWalking() {
    if (engine::Animator* a = animation_.get()) a->SetTrigger("Happy");
    co_await engine::WaitForSeconds(0.5f);
    if (engine::Animator* a = animation_.get()) a->SetTrigger("Walking");
    isMoving_ = true;
}

void IgnoredVIP::Update() {
    if (!isMoving_) return;
    transform().Translate(glm::vec3(-Speed_ * engine::Time::deltaTime(), 0, 0));
    // With a start of 10 and a finish of -10 the span is 20, so at x 5 the progress is 5 / 20 =
    // 0.25.
    const float span = startPosistion_ - finishPosition_;
    // Markers at one x would divide by nothing: the walk then counts as done.
    const float progress =
        std::fabs(span) > 1e-4f ? (startPosistion_ - transform().position().x) / span : 1.0f;
    if (engine::GameObject* v = Visual())
        v->transform().set_localEulerAngles({0, RotationCurve_.Evaluate(progress), 0});
    // A positive Speed_ moves the figure toward smaller x, so the walk is over once x falls below
    // the finish.
    if (transform().position().x < finishPosition_ || std::fabs(span) <= 1e-4f) {
        StartCoroutine(DestroyVIP());
        if (!PopUpManager::IsPopUpOpened(PopUpManager::PopUpType::vip))
            if (BoostController* b = BoostController::Instance()) b->StartCountingCooldown();
    }
}

engine::Routine IgnoredVIP::DestroyVIP() {
    // Update starts this routine again on each frame until isMoving_ is cleared below, and those
    // extra runs end here.
    if (isDestroying_) co_return;
    isDestroying_ = true;
    if (engine::Animator* a = animation_.get()) a->SetTrigger("Happy");
    co_await engine::WaitForSeconds(0.5f);
    isMoving_ = false;
    glm::vec3 p = transform().position();
    p.x = startPosistion_;
    transform().set_position(p);
    if (engine::GameObject* v = Visual()) v->SetActive(false);
    isDestroying_ = false;
    spawned_ = false;
    SetCollider(false);
}

void IgnoredVIP::DestroyMe() {
    StartCoroutine(DestroyVIP());
}

void IgnoredVIP::Click() {
    if (AnyTouchOverUI()) return;
    if (IgnoredVIP* vip = THIS()) vip->StartCoroutine(vip->TapSequence());
}

engine::Routine IgnoredVIP::TapSequence() {
    // Further taps during the sequence end here, so one tap opens the popup once; the count goes
    // back to 0 only after the last wait.
    if (++tapped_ > 1) co_return;
    isMoving_ = false;
    if (engine::Animator* a = animation_.get()) a->SetTrigger("Happy");
    co_await engine::WaitForSeconds(0.55f);
    isMoving_ = true;
    if (engine::Animator* a = animation_.get()) a->SetTrigger("Walking");
    PopUpManager::Open(PopUpManager::PopUpType::vip);
    co_await engine::WaitForSeconds(0.2f);
    tapped_ = 0;
}
