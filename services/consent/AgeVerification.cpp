/*
 * Keeps two PlayerPrefs flags, age-restricted and age-verified, and shows one of two toggle
 * objects to match the first. VerifyUserAge records an answer and hides the panel, while
 * SwitchToggle flips the restriction alone. Both then call RefreshToggles, as does OnEnable, so
 * the toggles follow the stored value rather than a copy held here.
 */
#include "services/consent/AgeVerification.h"

#include "engine/platform/AdvertSdk.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/adverts/UserPreferences.h"

ENGINE_DESCRIBE(AgeVerification, engine::Component, ENGINE_FIELD(AdultOptionToggle_),
                ENGINE_FIELD(KidOptionToggle_), ENGINE_METHOD(VerifyUserAge), ENGINE_METHOD(SwitchToggle))

bool AgeVerification::IsAgeRestrictedUser() {
    return engine::PlayerPrefs::GetInt(UserPreferences::IsAgeRestrictedUserKey(), 0) != 0;
}

void AgeVerification::IsAgeRestrictedUser(bool value) {
    engine::PlayerPrefs::SetInt(UserPreferences::IsAgeRestrictedUserKey(), value ? 1 : 0);
    engine::AdvertSdk::Current().SetIsAgeRestrictedUser(value);
}

bool AgeVerification::IsUserAgeVerified() {
    return engine::PlayerPrefs::GetInt(UserPreferences::IsUserAgeVerifiedKey(), 0) != 0;
}

void AgeVerification::IsUserAgeVerified(bool value) {
    engine::PlayerPrefs::SetInt(UserPreferences::IsUserAgeVerifiedKey(), value ? 1 : 0);
}

void AgeVerification::OnEnable() {
    RefreshToggles();
}

void AgeVerification::VerifyUserAge(bool isAgeRestrictedUser) {
    // The restriction is stored before the verified flag, which Agreements waits on, so that flow
    // finds the answer in place when it moves on.
    IsAgeRestrictedUser(isAgeRestrictedUser);
    IsUserAgeVerified(true);
    gameObject()->SetActive(false);
    RefreshToggles();
}

void AgeVerification::SwitchToggle() {
    IsAgeRestrictedUser(!IsAgeRestrictedUser());
    RefreshToggles();
}

void AgeVerification::RefreshToggles() {
    engine::GameObject* adult = AdultOptionToggle_.get();
    engine::GameObject* kid = KidOptionToggle_.get();
    // With either object unset, neither is touched, so the pair is not left half switched.
    if (!adult || !kid) return;
    const bool restricted = IsAgeRestrictedUser();
    adult->SetActive(!restricted);
    kid->SetActive(restricted);
}
