#include "features/tutorials/TutorialScript.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/Engine.h"

ENGINE_DESCRIBE(TutorialScript, engine::Component, ENGINE_METHOD(StartTutorial))

void TutorialScript::StartTutorial() {
    using Hollowbean::GameProgress;
    if (GameProgress::IsTutorialFinished()) return;
    GameProgress::SetTutorialFinished(true);
    engine::Destroy(gameObject());
    // The steps the onboarding walks a new player through leave the first café with a table, a
    // waitress and a working machine; until those steps are built, finishing it leaves that state and
    // opens the café again with it.
    if (GameProgress::GetSeatsLvl() == 0) {
        GameProgress::SetSeatsLvl(2);
        if (GameProgress::GetWaitressLvl() == 0) GameProgress::SetWaitressLvl(1);
        if (GameProgress::GetGeneratorLvl() == 0) GameProgress::SetGeneratorLvl(1);
        Hollowbean::GameManager::LoadScene(Hollowbean::SceneType::Caffeteria);
    } else if (auto* gm = Hollowbean::GameManager::Instance()) {
        // The welcome left the machine and the upgrade buttons hidden for the onboarding.
        gm->SetUIVisible(true);
    }
}
