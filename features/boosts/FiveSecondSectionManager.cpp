/*
 * Keeps one tally of watched adverts in process-wide state: WatchedAd raises it by one and
 * adsWatched reads it back.
 */
#include "features/boosts/FiveSecondSectionManager.h"

#include "engine/core/ProcessState.h"

namespace {
struct FiveSecondSectionManagerStatics {
    int adsWatched = 0;
};
}  // namespace

void FiveSecondSectionManager::WatchedAd() {
    ++engine::ProcessState::Get<FiveSecondSectionManagerStatics>().adsWatched;
}
int FiveSecondSectionManager::adsWatched() {
    return engine::ProcessState::Get<FiveSecondSectionManagerStatics>().adsWatched;
}
