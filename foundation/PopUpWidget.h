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
