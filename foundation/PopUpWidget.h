#pragma once
#include "engine/core/Descriptor.h"
#include "foundation/PopUpManager.h"

// Base of every queued screen. The manager calls Show and Hide; the screen's buttons call Open and
// Close; the dark background's tap and the back key come to BackgroundClose and BackButtonClose.
// Screens override what they need.
class PopUpWidget : public engine::Component {
    ENGINE_COMPONENT(PopUpWidget)
  public:
    PopUpManager::PopUpType type_ = PopUpManager::PopUpType::happyHours;  // set by the manager

    void SetType(PopUpManager::PopUpType type) { type_ = type; }

    virtual void Show();
    virtual void Hide();
    virtual void Open();
    virtual void Close();
    virtual void BackgroundClose();
    virtual void BackButtonClose();
};

// Until the real welcome screen is built: greets for `autoCloseTime_` seconds of game time (0: until
// tapped), then closes; closing it in town 0 starts the onboarding. A tap on the dark background
// does nothing.
class WelcomePopup : public PopUpWidget {
    ENGINE_COMPONENT(WelcomePopup)
  public:
    float autoCloseTime_ = 1.0f;

    void Show() override;
    void Close() override;
    void BackgroundClose() override {}

  private:
    engine::Routine CloseLater(float seconds);
    engine::RoutineHandle closing_;
};
