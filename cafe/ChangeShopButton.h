#pragma once
#include "engine/core/Descriptor.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Hollowbean {

// The map's button to the next town: a padlock and a price until the town is bought, then an arrow.
class ChangeShopButton : public engine::Component {
    ENGINE_COMPONENT(ChangeShopButton)
  public:
    engine::Handle<engine::ui::Image> LockImage_;
    engine::Handle<engine::ui::Image> ArrowImage_;
    engine::Handle<engine::ui::Text> PriceText_;
    engine::Handle<engine::ui::Image> InactiveImage_;  // may be empty

    void SetPrice(float price);
    void SetInactive();
    void SetActive();
    void EnableButton();
    // Its tap: enters the next town once it is bought; a locked town's tap charges nothing.
    void Click();
};

}  // namespace Hollowbean
