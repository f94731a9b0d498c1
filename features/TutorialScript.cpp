/*
 * Marks the tutorial finished and destroys its own game object, unless it was finished before the
 * call.
 */
#include "features/TutorialScript.h"

#include "cafe/GameProgress.h"
#include "engine/core/Engine.h"

ENGINE_DESCRIBE(TutorialScript, engine::Component, ENGINE_METHOD(StartTutorial))

void TutorialScript::StartTutorial() {
    if (Hollowbean::GameProgress::IsTutorialFinished()) return;
    Hollowbean::GameProgress::SetTutorialFinished(true);
    engine::Destroy(gameObject());
}
