#pragma once
#include "engine/core/Descriptor.h"
#include "engine/core/Routine.h"
#include "foundation/PopUpWidget.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

// The screen that asks once to rate the game. Its buttons and background wake 1.5 s after it opens,
// so a tap meant for what stood there before does not answer it. Rating and closing both count as
// answered for good ("RateAppClicked").
class RateApp : public PopUpWidget {
    ENGINE_COMPONENT(RateApp)
  public:
    static constexpr const char* ANDROID_MARKET_URL = "https://play.google.com/store/apps/details?id=";
    static constexpr const char* APPLICATION_ID = "com.hollowbean.cafeidle";
    static constexpr const char* APPLE_MARKET_URL = "https://apps.apple.com/app/id0000000000";
    static constexpr const char* RateAppClicked = "RateAppClicked";

    engine::Handle<engine::ui::Button> rateButton_;
    engine::Handle<engine::ui::Button> cancelButton_;
    engine::Handle<engine::ui::Image> lockingBackground_;

    void Open() override;
    void Close() override;
    void AppRateClick();

  private:
    engine::Routine DelayButton();
};
