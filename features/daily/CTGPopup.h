#pragma once
#include "engine/core/Routine.h"
#include "foundation/PopUpWidget.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The coffee-to-go stand's screen: before the purchase the offer for gems, afterwards the prizes and
// the time left in the running day.
class CTGPopup : public PopUpWidget {
    ENGINE_COMPONENT(CTGPopup)
  public:
    engine::Handle<engine::ui::Text> ScreenText_;
    engine::Handle<engine::ui::Text> MoneyPrizeText_;
    engine::Handle<engine::ui::Text> FamePrizeText_;
    engine::Handle<engine::ui::Button> BuyButton_;
    engine::Handle<engine::GameObject> BeforeBuyText_;
    engine::Handle<engine::GameObject> AfterBuyText_;
    engine::Handle<engine::GameObject> BeforeBuyButtonText_;
    engine::Handle<engine::GameObject> AfterBuyButtonText_;
    engine::Handle<engine::GameObject> HardCurencyPrice;
    engine::Handle<engine::GameObject> TimerText_;  // the countdown, its text below it
    int numberOfGemsPrice_ = 0;
    int numberOfMoneyPrize_ = 0;
    int numberOfFamePrize_ = 0;

    void Start() override { SetValues(); }
    void OnEnable() override;
    void Close() override { PopUpWidget::Close(); }

    void SetValues();
    void PopUpChanges(bool afterBought);
    void SetBuyState(const std::string& stateName, bool state);
    void BuyButton();
    void AfterBuy();

  private:
    engine::Routine PopUpUpdate();
    engine::Routine CalculateTimeToReward();
};
