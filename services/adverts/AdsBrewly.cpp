/*
 * Brings the advert service up in steps and later shows the banner. Awake records the instance and
 * starts a routine that makes the service at once, waits for both stored consent and a verified
 * age, and then starts the service with the consent popup's parent. The banner path is a separate
 * routine with its own waits, and it goes through AdController::Instance() instead of Adverts_.
 */
#include "services/adverts/AdsBrewly.h"

#include "cafe/GameProgress.h"
#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/DebugConsole.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/DDebug.h"
#include "services/adverts/UserPreferences.h"
#include "services/consent/AgeVerification.h"

ENGINE_DESCRIBE(AdsBrewly, engine::Component, ENGINE_FIELD(Adverts_), ENGINE_FIELD(transformGDPR_))

namespace {
struct AdsBrewlyStatics {
    engine::Handle<AdsBrewly> instance;
};
}  // namespace

AdsBrewly* AdsBrewly::Instance() {
    return engine::ProcessState::Get<AdsBrewlyStatics>().instance.get();
}

void AdsBrewly::Awake() {
    engine::ProcessState::Get<AdsBrewlyStatics>().instance = this;
    StartCoroutine(InitializeMediationAdverts());
}

engine::Routine AdsBrewly::InitializeMediationAdverts() {
    if (!Adverts_) {
        Korvel::Helpers::DDebug::LogError("AdsBrewly has no advert facade");
        co_return;
    }
    Adverts_->InitializeMediationAdverts();
    // Consent alone does not start adverts: the SDK must know the player's age first.
    co_await engine::WaitUntil([] {
        // The facade may not be enabled yet, so a null Instance() just means waiting on.
        return AdController::Instance() && AdController::Instance()->IsGDPRConsentGranted() &&
               AgeVerification::IsUserAgeVerified();
    });
    Adverts_->Initialize(transformGDPR_.get());
}

void AdsBrewly::ShowBannerHelper(const std::string& adUnitID) {
    StartCoroutine(ShowBannerHelperRoutine(adUnitID));
}

// The id is taken by value because the routine lives on after ShowBannerHelper has returned and
// its reference may be gone.
engine::Routine AdsBrewly::ShowBannerHelperRoutine(std::string adUnitID) {
    co_await engine::WaitUntil([] { return Hollowbean::GameProgress::IsTutorialFinished(); });
    co_await engine::WaitForSeconds(UserPreferences::BannerLoadDelay());
    // A debug build keeps the banner away while the debug panel is open.
    if (engine::Application::isDebugBuild())
        co_await engine::WaitUntil([] { return !engine::DebugConsole::IsPanelVisible(); });
    // Read after the waits, so a change made meanwhile counts. With nothing stored the default 1
    // means disabled; a stored 0 lets the banner show.
    const bool disabled = engine::PlayerPrefs::GetInt(UserPreferences::BannerDisabledKey(), 1) != 0;
    if (!disabled)
        if (AdController* facade = AdController::Instance()) facade->ShowBannerDefinitely(adUnitID);
}
