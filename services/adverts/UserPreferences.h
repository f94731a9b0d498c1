#pragma once

// The player's advert preference and the names of the consent, age and banner keys.
class UserPreferences {
  public:
    static constexpr const char* SHOW_INTERSTITIALS_KEY = "UserPreferences.showInterstitials";
    static constexpr bool defaultShowInterstitials = true;

    // Read from the store once a run; a write is stored but read back only at the next run.
    static bool ShowInterstitials();
    static void ShowInterstitials(bool value);

    static const char* IsAgeRestrictedUserKey() { return "IsAgeRestrictedUser"; }
    static const char* IsUserAgeVerifiedKey() { return "IsUserAgeVerified"; }
    static const char* BannerDisabledKey() { return "BannerDisabled"; }
    static const char* UserConsentKey() { return "UserConsent"; }
    static float BannerLoadDelay() { return 5; }
};
