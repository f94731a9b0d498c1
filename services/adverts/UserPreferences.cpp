/*
 * Stores the interstitial choice as 0 or 1 and answers reads from a per-process copy, going to
 * PlayerPrefs while that copy is still negative.
 */
#include "services/adverts/UserPreferences.h"

#include "engine/core/ProcessState.h"
#include "engine/storage/PlayerPrefs.h"

namespace {
struct UserPreferencesStatics {
    int cachedShowInterstitials_ = -1;  // not read yet
};
int& Cached() {
    return engine::ProcessState::Get<UserPreferencesStatics>().cachedShowInterstitials_;
}
}  // namespace

bool UserPreferences::ShowInterstitials() {
    // A stored 0 or 1 is not negative, so later calls skip the store.
    if (Cached() < 0)
        Cached() = engine::PlayerPrefs::GetInt(SHOW_INTERSTITIALS_KEY, defaultShowInterstitials ? 1 : 0);
    return Cached() != 0;
}

void UserPreferences::ShowInterstitials(bool value) {
    engine::PlayerPrefs::SetInt(SHOW_INTERSTITIALS_KEY, value ? 1 : 0);
}
