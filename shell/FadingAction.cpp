/*
 * Drives the cover that lies over the café at its start, and switches the table colliders off when
 * an animation event asks for it. With the tutorial finished, Start triggers the fade and lets
 * taps through at once; otherwise it triggers another fade and waits for the game manager to learn
 * whether a tutorial is already under way. The animator does the visible fading, while the cover's
 * raycastTarget flag decides whether it takes taps.
 */
#include "shell/FadingAction.h"

#include "cafe/CoffeeShop.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"

using Hollowbean::GameManager;

ENGINE_DESCRIBE(FadingAction, engine::Component, ENGINE_FIELD(imageSceneObject_),
                ENGINE_FIELD(fadingAnimator_), ENGINE_FIELD(tapToContinue_), ENGINE_FIELD(imageBackground_),
                ENGINE_METHOD(FadeIn), ENGINE_METHOD(FadeOutAfterOpenMap))
ENGINE_DESCRIBE(FadingBackGroundAnimationEvents, engine::Component, ENGINE_METHOD(EVT_TurnOffTableColliders),
                ENGINE_METHOD(EVT_TurnOnTableColliders))

namespace {
void Show(const engine::Handle<engine::GameObject>& o, bool on) {
    if (auto* g = o.get()) g->SetActive(on);
}
}  // namespace

engine::ui::Image* FadingAction::ImageBgProperty() const {
    return imageBackground_.get();
}

void FadingAction::Start() {
    auto* bg = imageBackground_.get();
    if (bg) bg->set_enabled(true);
    Show(tapToContinue_, false);
    const bool finished = Hollowbean::GameProgress::IsTutorialFinished();
    Show(imageSceneObject_, true);
    if (finished) {
        Show(tapToContinue_, false);
        if (auto* a = fadingAnimator_.get()) a->SetTrigger("FadeInAfterTutorial");
        if (bg) bg->raycastTarget = false;
        return;
    }
    Show(tapToContinue_, true);
    if (auto* a = fadingAnimator_.get()) a->SetTrigger("FadeIn");
    Show(tapToContinue_, false);
    // This path leaves raycastTarget alone, so a cover that takes taps goes on doing so until
    // FadeIn runs.
    StartCoroutine(WaitForGameManager());
}

engine::Routine FadingAction::WaitForGameManager() {
    co_await engine::WaitUntil([] { return GameManager::Instance() != nullptr; });
    auto* gm = GameManager::Instance();
    // With no tutorial started the routine ends here, and the cover waits for another caller of
    // FadeIn.
    if (!gm || !gm->IsTutorialStarted()) co_return;
    FadeIn();
    gm->Evt_WelcomePopupClosed();
    engine::Log::Error("NIEUKONCZONY TUTORIAL ALE JUZ ZACZETY");
}

void FadingAction::FadeIn() {
    if (auto* a = fadingAnimator_.get()) a->SetTrigger("FadeIn");
    Show(tapToContinue_, false);
    if (auto* bg = imageBackground_.get()) bg->raycastTarget = false;
}

void FadingAction::FadeOutAfterOpenMap() {
    if (auto* a = fadingAnimator_.get()) a->SetTrigger("FadeOut");
}

void FadingBackGroundAnimationEvents::EVT_TurnOffTableColliders() {
    auto* gm = Hollowbean::GameManager::Instance();
    // With no manager or no current shop the event is dropped.
    if (auto* shop = gm ? gm->CurrentCoffeeShop() : nullptr) shop->SetTableColliders(false);
}
