#pragma once
#include "engine/core/Descriptor.h"
#include "engine/core/GameObject.h"

// Sits on a watch-advert button: keeps it disabled, with a spinner, until its advert can be shown.
// A button that had to wait is blocked again each time its advert has been used, and freed when
// the next one is ready, for as long as its object stays active.
class AdButtonBlocker : public engine::Component {
    ENGINE_COMPONENT(AdButtonBlocker)
  public:
    engine::Handle<engine::GameObject> Loading_;  // the spinner shown while blocked
    bool Rewarded_ = true;                        // waits for a loaded rewarded advert
    bool Interstitial_ = false;                   // waits for an available interstitial

    void OnEnable() override;

  private:
    static bool RewardedReady();
    static bool InterstitialReady();
    void SetBlocked(bool blocked);
    void SetReady();
    engine::Routine CheckWithDelay();
    engine::Routine W8();
    engine::Routine CheckAfterAd();
};
