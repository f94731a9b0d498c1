#pragma once
#include "engine/core/Descriptor.h"

// Stand-in until the boosts-for-adverts ladder arrives: only the advert boost's factor and time left.
class RP_BoostsForAds : public engine::Component {
    ENGINE_COMPONENT(RP_BoostsForAds)
  public:
    // The profit factor of an advert boost: 1 while none runs.
    static int& BOOST_FOR_AD_MULTIPLIER();
    // Minutes of advert boost still to run (0: none), and the factor of the boosted stretch.
    static float& BOOST_TIME();
    int multiplier_ = 2;
};
