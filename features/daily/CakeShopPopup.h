#pragma once
#include "engine/core/Routine.h"
#include "foundation/PopUpWidget.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The cake shop's screen, opened by a tap on the building while no prize waits: the prize and the
// time left in the running day. Its button only closes it; the gems are gathered on the building.
class CakeShopPopup : public PopUpWidget {
    ENGINE_COMPONENT(CakeShopPopup)
  public:
    engine::Handle<engine::ui::Button> BuyButton_;
    engine::Handle<engine::GameObject> AfterBuyText_;
    engine::Handle<engine::GameObject> AfterBuyButtonText_;
    engine::Handle<engine::GameObject> TimerText_;  // the countdown, its text below it
    engine::Handle<engine::ui::Text> PrizeText_;

    void Start() override;
    void OnEnable() override;
    void Hide() override { PopUpWidget::Hide(); }

    void SetNumbers();
    void SetPopupChanges(bool afterBought);
    void SetBuyState(const std::string& stateName, bool state);
    void CollectPrize();
    void ConfirmBuy();

  private:
    engine::Routine PopUpUpdate();
    engine::Routine CalculateTimeToReward();
};
