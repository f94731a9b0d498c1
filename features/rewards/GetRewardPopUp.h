#pragma once
#include <glm/glm.hpp>

#include "engine/core/Descriptor.h"
#include "engine/core/GameObject.h"
#include "foundation/PopUpWidget.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The reward screen: money and gems given from outside the floor (the five-second offer, the
// exchange). A reward is stored at once and the screen opens; it is credited once, when the screen
// hides, with coins and gems flying to the counters. A reward whose screen never hid (the app
// was closed first) is offered again at the next start. A reward given while another waits is
// queued behind it, stored too, and shown when the first is claimed.
class GetRewardPopUp : public PopUpWidget {
    ENGINE_COMPONENT(GetRewardPopUp)
  public:
    enum class Mode : int { Interstitial = 0, Shop = 1, Exchange = 2 };
    // The rewards given after the one on the screen, each {"money", "gems", "mode"[, "currency"]}.
    static constexpr const char* RewardQueueKey = "RewardQueueToClaim";
    static constexpr float kFlightSeconds = 0.38f;

    engine::Handle<engine::ui::Button> ClaimButton_;
    engine::Handle<engine::GameObject> TextInterstitial_;
    engine::Handle<engine::GameObject> TextCantor_;
    engine::Handle<engine::GameObject> GemsOnlyContainer_;
    engine::Handle<engine::ui::Text> GemsOnlyText_Gems_;
    engine::Handle<engine::GameObject> GemsOnlyFloater_Gems_;
    engine::Handle<engine::GameObject> MoneyOnlyContainer_;
    engine::Handle<engine::ui::Text> MoneyOnlyText_Money_;
    engine::Handle<engine::GameObject> MoneyOnlyFloater_Money_;
    engine::Handle<engine::GameObject> MoneyGemsContainer_;
    engine::Handle<engine::ui::Text> MoneyGemsText_Money_;
    engine::Handle<engine::ui::Text> MoneyGemsText_Gems_;
    engine::Handle<engine::GameObject> MoneyGemsFloater_Money_;
    engine::Handle<engine::GameObject> MoneyGemsFloater_Gems_;

    // Money in the current town's currency, or in moneyCurrency; `loadAgain`: offered again at a
    // start from the stored keys, so nothing is stored again. The mode and currency are the stored
    // numbers (Mode; GameManager's Currency).
    static void GiveReward(int moneyValue, int gemsValue, int mode, bool loadAgain);
    static void GiveReward(int moneyValue, int moneyCurrency, int gemsValue, int mode, bool loadAgain);

    // The reward on the screen (zero when none waits) and how many wait behind it.
    static int money();
    static int gems();
    static int queued();

    void Show() override;
    void Hide() override;
    bool rewardIsFlying() const { return rewardIsFlying_; }

  private:
    static void Give(int moneyValue, int gemsValue, int mode, int currency, bool currencyDefined,
                     bool loadAgain);
    engine::Routine AutoClaim(int show);
    engine::Routine FlyReward();
    engine::Routine CloseEmpty();
    glm::vec3 PositionOf(const engine::Handle<engine::GameObject>& floater) const;
    bool rewardIsFlying_ = false;
    int shows_ = 0;
};
