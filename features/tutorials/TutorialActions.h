#pragma once
#include "engine/core/Descriptor.h"

// Stand-in until the onboarding's step actions arrive: only counts what the café tells it (an upgrade
// found affordable while a step waits for it).
class TutorialActions : public engine::Component {
    ENGINE_COMPONENT(TutorialActions)
  public:
    void TutorialShowNextUpgradesUpgradeDone() { ++upgradesDone_; }
    int upgradesDone() const { return upgradesDone_; }

  private:
    int upgradesDone_ = 0;
};
