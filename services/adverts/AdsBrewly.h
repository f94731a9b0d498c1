#pragma once
#include <string>

#include "engine/core/Descriptor.h"
#include "services/adverts/AdController.h"

// The café's advert start-up: makes the advert service when the café is made, starts it once the
// player's consent is stored, and puts the banner on screen under the game's banner rules.
class AdsBrewly : public engine::Component {
    ENGINE_COMPONENT(AdsBrewly)
  public:
    engine::AssetRef<AdController> Adverts_;
    engine::Handle<engine::GameObject> transformGDPR_;

    // The newest one made; null once it is gone.
    static AdsBrewly* Instance();

    void Awake() override;
    engine::Routine InitializeMediationAdverts();
    void ShowBannerHelper(const std::string& adUnitID);
    engine::Routine ShowBannerHelperRoutine(std::string adUnitID);
};
