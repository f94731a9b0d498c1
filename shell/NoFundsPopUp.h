#pragma once
#include "foundation/PopUpWidget.h"

// The not-enough-funds screen. For now it keeps what it was told to show; its layout comes with
// the welcome and no-funds screens.
class NoFundsPopUp : public PopUpWidget {
    ENGINE_COMPONENT(NoFundsPopUp)
  public:
    enum class ResourceType : int { COINS = 0, GEMS = 1 };

    // Callers open the screen first, then fill it with what is missing.
    void SetContent(ResourceType resourceType, int amount);
    ResourceType resourceType() const { return resourceType_; }
    int amount() const { return amount_; }

  private:
    ResourceType resourceType_ = ResourceType::COINS;
    int amount_ = 0;
};
