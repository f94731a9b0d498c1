#pragma once
#include "engine/core/Descriptor.h"
#include "engine/core/Routine.h"

class RateApp;

// Opens the rate prompt once, after enough seconds of play by a player who has come far enough,
// at the first moment nothing else (a boost, a tutorial, another screen) is on. The countdown lives
// for the whole run, so a town change carries on where it stood.
class RateAppManager : public engine::Component {
    ENGINE_COMPONENT(RateAppManager)
  public:
    engine::Handle<RateApp> rateAppPopup_;
    float timeAfterAppOpen_ = 300;
    int minSeatsLvl_ = 5;

    struct Statics {
        bool popupShown = false;
        bool countdownInitialized = false;
        float popupCountdown = 0;
    };
    static Statics& State();

    void Start() override;

  private:
    engine::Routine OpenAppRateWithDelay();
    bool IsPlayerReadyToRate() const;
    static bool SomethingElseRuns();
};
