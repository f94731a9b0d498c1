#include "features/boosts/RP_BoostsForAds.h"

#include "engine/core/ProcessState.h"

namespace {
struct RP_BoostsForAdsStatics {
    int boostForAdMultiplier = 1;
    float boostTime = 0;
};
RP_BoostsForAdsStatics& S() {
    return engine::ProcessState::Get<RP_BoostsForAdsStatics>();
}
}  // namespace

ENGINE_DESCRIBE(RP_BoostsForAds, engine::Component, ENGINE_FIELD(multiplier_))

int& RP_BoostsForAds::BOOST_FOR_AD_MULTIPLIER() {
    return S().boostForAdMultiplier;
}
float& RP_BoostsForAds::BOOST_TIME() {
    return S().boostTime;
}
