#pragma once
#include <string>
#include <vector>

#include "cafe/UpgradeAsset.h"
#include "engine/core/Descriptor.h"

namespace engine {
class Animator;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Hollowbean {

// One upgrade button: its price and level labels and three looks, enabled (affordable), disabled
// (too dear) and maximum (no next level). Its pressable state is the main button's interactable flag.
class UIUpgradeButton : public engine::Component {
    ENGINE_COMPONENT(UIUpgradeButton)
  public:
    engine::Handle<engine::ui::Text> PriceTextValue;
    std::vector<engine::Handle<engine::ui::Text>> LvlText;
    std::vector<engine::Handle<engine::ui::Image>> ImagesForDeactivation;
    std::vector<std::string> DeactivatedImages;
    std::vector<std::string> DeactivatedImagesMAX;
    UpgradeType myType_ = UpgradeType::seat;
    std::vector<std::string> ActivatedImages;
    engine::Handle<engine::Animator> ButtonAnimator;
    engine::Handle<engine::ui::Button> MainButton;
    bool LvlMax = false;
    engine::Handle<engine::ui::Image> CoinImage;
    engine::Handle<engine::ui::Image> GrayCoinImage;
    bool initialized = false;
    std::vector<engine::Handle<engine::GameObject>> ShowOnActive_;
    std::vector<engine::Handle<engine::GameObject>> ShowOnMax_;
    std::vector<engine::Handle<engine::GameObject>> ShowOnDisactive_;
    engine::Handle<engine::GameObject> Container_;

    UpgradeType MyType() const { return myType_; }
    // An empty price means there is no next level.
    void SetupButtonParameters(const std::string& price, const std::string& lvl);
    void SetActivityButton(bool bEnable);
    void SetVisibleAndEnable(bool state);
    void ButtonPressedAnimation();
    bool CanUpgradeNow() const;

  private:
    void TakeActivatedImages();
    void EnabledLook();
    void DisabledLook();
    void MaxLook();
    bool SpritesMatch() const { return ImagesForDeactivation.size() == DeactivatedImages.size(); }
};

// The panel that holds the upgrade buttons.
class UpgradesPanel : public engine::Component {
    ENGINE_COMPONENT(UpgradesPanel)
  public:
    engine::Handle<engine::GameObject> Background_;
    std::vector<engine::Handle<UIUpgradeButton>> upgradeButtons_;

    void SetButtonsActivity(bool state);
    // The row of buttons is laid out for a 9:16 screen; on a narrower one (a tall phone) it is
    // scaled down about the panel's middle until it fits the panel.
    void Update() override;
    float rowScale() const { return rowScale_; }

  private:
    std::vector<float> authoredX_;  // each button's x in the panel, as laid out
    float halfRow_ = 0;             // from the panel's middle to the row's outer edge
    float rowScale_ = 1;
};

}  // namespace Hollowbean
