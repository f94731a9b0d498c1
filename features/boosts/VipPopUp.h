#pragma once
#include "engine/core/Routine.h"
#include "foundation/PopUpWidget.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The VIP offer: the town's VIP portrait and the gems a VIP pays, taken for a rewarded advert.
// Declining sends the walking VIP across the café for a second chance.
class VipPopUp : public PopUpWidget {
    ENGINE_COMPONENT(VipPopUp)
  public:
    engine::Handle<engine::ui::Image> VIPAvatar_;
    engine::Handle<engine::ui::Text> GemsAmount_;

    void Show() override;
    void Hide() override { PopUpWidget::Hide(); }
    void Close() override;
    void BoostForAd();
    // Runs on the game manager's object, so that it outlives the screen.
    static engine::Routine DelayForSpawningVip();
};
