/*
 * Decides when the rate popup opens, using a routine that works in steps of about a second. Start
 * seeds the shared countdown and launches the routine if the prompt has not been answered. Each
 * pass checks the player's progress, waits out the map, then either takes one off the countdown
 * or, at zero, tries to open the popup.
 */
#include "services/consent/RateAppManager.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/PlayerPrefs.h"
#include "features/boosts/BoostController.h"
#include "features/tutorials/GlobalTutorial.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/PopUpManager.h"
#include "services/consent/RateApp.h"

ENGINE_DESCRIBE(RateAppManager, engine::Component, ENGINE_FIELD(rateAppPopup_),
                ENGINE_FIELD(timeAfterAppOpen_), ENGINE_FIELD(minSeatsLvl_))

using Hollowbean::GameManager;
using Hollowbean::GameProgress;

RateAppManager::Statics& RateAppManager::State() {
    return engine::ProcessState::Get<Statics>();
}

void RateAppManager::Start() {
    Statics& s = State();
    // A later RateAppManager in the same process finds the flag set and keeps the remaining count
    // instead of starting over.
    if (!s.countdownInitialized) {
        s.popupCountdown = timeAfterAppOpen_;
        s.countdownInitialized = true;
    }
    if (engine::PlayerPrefs::GetInt(RateApp::RateAppClicked, 0) == 0) StartCoroutine(OpenAppRateWithDelay());
}

bool RateAppManager::IsPlayerReadyToRate() const {
    if (GameProgress::GetIsUnlockedLevelOnIndex(1) || GameProgress::GetIsUnlockedLevelOnIndex(2)) return true;
    // With the default minimum, seats level 5 and a finished boost tutorial pass; level 5 with the
    // tutorial unfinished does not.
    return GameProgress::GetSeatsLvl(0) >= minSeatsLvl_ && GameProgress::IsBoostTutorialFinish();
}

// The boost effects and the feature tutorials are still stand-ins: their flags answer here.
bool RateAppManager::SomethingElseRuns() {
    CaffeeReferences* refs = CaffeeReferences::Instance();
    const BoostController* boosts = refs ? refs->BoostController() : nullptr;
    const bool boostTutorial = boosts && boosts->IsBoostTutorialInProgress_();
    return boostTutorial || GlobalTutorial::IsTutorialRunning() || PopUpManager::HowManyPopUpsOpen() > 0;
}

engine::Routine RateAppManager::OpenAppRateWithDelay() {
    Statics& s = State();
    if (s.popupShown) co_return;
    co_await engine::WaitForSeconds(1);
    while (!State().popupShown) {
        if (!IsPlayerReadyToRate()) {
            co_await engine::WaitForSeconds(1);
            continue;
        }
        if (GameManager* gm = GameManager::Instance(); gm && gm->IsMap())
            co_await engine::WaitUntil([] {
                GameManager* g = GameManager::Instance();
                return !g || !g->IsMap();
            });
        // A count of 300 reaches 0 after 300 counting passes, and the next one tries to open. If
        // something else is running, the count stays put and the try is repeated a second later.
        if (State().popupCountdown <= 0) {
            if (!SomethingElseRuns() && rateAppPopup_) {
                rateAppPopup_->Open();
                State().popupShown = true;
            }
        } else {
            State().popupCountdown -= 1;
        }
        co_await engine::WaitForSeconds(1);
    }
}
