/*
 * Runs the first-start panels as one routine that shows a panel, then polls stored state until the
 * answer is there. The buttons do not resume the routine directly: GiveUserConsent and
 * AgeVerification::VerifyUserAge pass on the answers, and the waits notice them. AnswerShownPanel
 * takes the same two paths without a tap.
 */
#include "services/consent/Agreements.h"

#include "foundation/PopUpManager.h"
#include "services/adverts/AdController.h"
#include "services/consent/AgeVerification.h"

ENGINE_DESCRIBE(Agreements, engine::Component, ENGINE_FIELD(PopUp_), ENGINE_FIELD(AcceptPopUp_),
                ENGINE_FIELD(AgeVerificationPopUp_), ENGINE_METHOD(GiveUserConsent))

namespace {
// A missing AdController counts as no consent, so a wait on this goes on until the controller
// exists.
bool ConsentStored() {
    AdController* ads = AdController::Instance();
    return ads && ads->IsGDPRConsentGranted();
}
void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.get()) go->SetActive(on);
}
}  // namespace

engine::Routine Agreements::ShowAgreements() {
    co_await engine::WaitUntil([] {
        AdController* ads = AdController::Instance();
        return ads && ads->IsMediationAdvertsCreated();
    });
    SetActive(PopUp_, true);
    if (!ConsentStored()) SetActive(AcceptPopUp_, true);
    // Consent that was already stored passes this wait without the routine having switched
    // AcceptPopUp_ on.
    co_await engine::WaitUntil([] { return ConsentStored(); });
    SetActive(AcceptPopUp_, false);
    if (!AgeVerification::IsUserAgeVerified()) SetActive(AgeVerificationPopUp_, true);
    co_await engine::WaitUntil([] { return AgeVerification::IsUserAgeVerified(); });
    SetActive(AgeVerificationPopUp_, false);
    SetActive(PopUp_, false);
    PopUpManager::Open(PopUpManager::PopUpType::welcome);
}

void Agreements::GiveUserConsent() {
    if (AdController* ads = AdController::Instance()) ads->SetGDPRConsent();
}

bool Agreements::IsAskingConsent() const {
    const engine::GameObject* panel = AcceptPopUp_.get();
    return panel && panel->activeInHierarchy() && !ConsentStored();
}

bool Agreements::IsAskingAge() const {
    const engine::GameObject* panel = AgeVerificationPopUp_.get();
    return panel && panel->activeInHierarchy() && !AgeVerification::IsUserAgeVerified();
}

bool Agreements::AnswerShownPanel() {
    // One call answers at most one panel, consent first, so a caller repeats it as the routine
    // moves on.
    if (IsAskingConsent()) {
        GiveUserConsent();
        return true;
    }
    if (!IsAskingAge()) return false;
    if (auto* age = AgeVerificationPopUp_->GetComponent<AgeVerification>()) age->VerifyUserAge(false);
    return true;
}
