#pragma once
#include <map>
#include <string>

#include "foundation/PopUpWidget.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The not-enough-funds screen: which resource is short, by how much, and a way to the shop.
class NoFundsPopUp : public PopUpWidget {
    ENGINE_COMPONENT(NoFundsPopUp)
  public:
    enum class ResourceType : int { COINS = 0, GEMS = 1 };

    engine::Handle<engine::ui::Text> MessageText_;  // its text holds "[res]" where the name goes
    engine::Handle<engine::ui::Text> NeededAmountText_;
    engine::Handle<engine::ui::Image> ResourceImage_;
    std::string CoinsSprite_;
    std::string GemsSprite_;

    void Awake() override;

    // Callers open the screen first, then fill it with what is missing.
    void SetContent(ResourceType resourceType, int amount);
    // The shop button: back to a shop already queued, else open one.
    void GoToShop();

    ResourceType resourceType() const { return resourceType_; }
    int amount() const { return amount_; }

  private:
    // The message as written when the screen was made; a later language change is not taken.
    std::string defaultText_;
    std::map<ResourceType, std::string> resourceNames_;
    std::map<ResourceType, std::string> resourceSprites_;
    ResourceType resourceType_ = ResourceType::COINS;
    int amount_ = 0;
};
