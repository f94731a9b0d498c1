#pragma once
#include "engine/core/Descriptor.h"
#include "engine/platform/DateTime.h"

// Stand-in until the tips arrive: shows no tip; it remembers whether a flying-boost tip is up and
// what the café told it (the last pot tap, upgrade presses, the map's breaks and restarts).
class TipsController : public engine::Component {
    ENGINE_COMPONENT(TipsController)
  public:
    static TipsController* Instance();
    bool flyingBoost_ = false;
    void UnsetFlyingBoosts() { flyingBoost_ = false; }
    void SetLastPotTap(engine::DateTime time) { lastPotTap_ = time; }
    void UnsetUpgrades() { ++upgradesUnset_; }
    void BreakTips() { ++breaks_; }
    void StartUpdate(int tip) {
        ++restarts_;
        lastStartedTip_ = tip;
    }

    engine::DateTime lastPotTap() const { return lastPotTap_; }
    int upgradesUnset() const { return upgradesUnset_; }
    int breaks() const { return breaks_; }
    int restarts() const { return restarts_; }
    int lastStartedTip() const { return lastStartedTip_; }
    void Awake() override;

  private:
    engine::DateTime lastPotTap_;
    int upgradesUnset_ = 0, breaks_ = 0, restarts_ = 0, lastStartedTip_ = 0;
};
