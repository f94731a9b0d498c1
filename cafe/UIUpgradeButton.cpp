/*
 * A button's look follows from two inputs: LvlMax, which SetupButtonParameters derives from the
 * price, and the state given to SetActivityButton. The price must therefore be set first, or the
 * look is chosen from the old level. The first look drawn also saves the authored sprites, which
 * the enabled look later puts back. The panel passes one state on to its buttons and, on each
 * Update, fits their row to its own width.
 */
#include "cafe/UIUpgradeButton.h"

#include <algorithm>
#include <cmath>

#include "cafe/FloorAnimator.h"
#include "cafe/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/NumberFormatter.h"

namespace Hollowbean {

ENGINE_DESCRIBE(UIUpgradeButton, engine::Component, ENGINE_FIELD(PriceTextValue), ENGINE_FIELD(LvlText),
                ENGINE_FIELD(ImagesForDeactivation), ENGINE_FIELD(DeactivatedImages),
                ENGINE_FIELD(DeactivatedImagesMAX), ENGINE_FIELD(myType_), ENGINE_FIELD(ButtonAnimator),
                ENGINE_FIELD(MainButton), ENGINE_FIELD(CoinImage), ENGINE_FIELD(GrayCoinImage),
                ENGINE_FIELD(ShowOnActive_), ENGINE_FIELD(ShowOnMax_), ENGINE_FIELD(ShowOnDisactive_),
                ENGINE_FIELD(Container_), ENGINE_METHOD(ButtonPressedAnimation))

ENGINE_DESCRIBE(UpgradesPanel, engine::Component, ENGINE_FIELD(Background_), ENGINE_FIELD(upgradeButtons_))

namespace {
void Show(const std::vector<engine::Handle<engine::GameObject>>& objects, bool state) {
    for (const auto& o : objects)
        if (o) o->SetActive(state);
}
void ShowImage(const engine::Handle<engine::ui::Image>& image, bool state) {
    if (image) image->gameObject()->SetActive(state);
}
}  // namespace

void UIUpgradeButton::SetupButtonParameters(const std::string& price, const std::string& lvl) {
    // The old price text is left in place here; MaxLook hides its object.
    if (price.empty()) {
        LvlMax = true;
    } else {
        LvlMax = false;
        if (PriceTextValue) PriceTextValue->text = NumberFormatter::FormatNumberStringToDisplay(price);
    }
    if (!lvl.empty())
        for (const auto& t : LvlText)
            if (t) t->text = engine::Localization::GetTranslation("LEVEL_SHORT") + " " + lvl;
}

// Each look calls this before it changes a sprite. It runs once, since a later call could save a
// deactivated sprite as the authored one.
void UIUpgradeButton::TakeActivatedImages() {
    if (initialized) return;
    initialized = true;
    ActivatedImages.clear();
    // A missing image still adds an empty entry, which keeps the indexes of both lists in step.
    for (const auto& image : ImagesForDeactivation)
        ActivatedImages.push_back(image ? image->sprite : std::string());
    Show(ShowOnDisactive_, true);
    Show(ShowOnActive_, false);
}

void UIUpgradeButton::EnabledLook() {
    TakeActivatedImages();
    ShowImage(CoinImage, true);
    ShowImage(GrayCoinImage, false);
    // If the image and sprite lists differ in length, the sprites are left alone, while the coins
    // and object groups still switch.
    if (SpritesMatch())
        for (size_t i = 0; i < ImagesForDeactivation.size() && i < ActivatedImages.size(); ++i)
            if (auto* image = ImagesForDeactivation[i].get()) image->sprite = ActivatedImages[i];
    Show(ShowOnDisactive_, false);
    Show(ShowOnActive_, true);
}

void UIUpgradeButton::DisabledLook() {
    TakeActivatedImages();
    ShowImage(CoinImage, false);
    ShowImage(GrayCoinImage, true);
    if (SpritesMatch())
        for (size_t i = 0; i < ImagesForDeactivation.size(); ++i)
            if (auto* image = ImagesForDeactivation[i].get()) image->sprite = DeactivatedImages[i];
    Show(ShowOnDisactive_, true);
    Show(ShowOnActive_, false);
}

void UIUpgradeButton::MaxLook() {
    TakeActivatedImages();
    // Unlike in the other two looks, unequal lists stop the whole change here, so the coins, price
    // and object groups stay as they were.
    if (!SpritesMatch()) return;
    if (PriceTextValue) PriceTextValue->gameObject()->SetActive(false);
    ShowImage(CoinImage, false);
    ShowImage(GrayCoinImage, false);
    // SpritesMatch does not cover DeactivatedImagesMAX, hence the second bound; images beyond that
    // list keep their sprite.
    for (size_t i = 0; i < ImagesForDeactivation.size() && i < DeactivatedImagesMAX.size(); ++i)
        if (auto* image = ImagesForDeactivation[i].get()) image->sprite = DeactivatedImagesMAX[i];
    Show(ShowOnDisactive_, false);
    Show(ShowOnActive_, false);
    Show(ShowOnMax_, true);
}

// The request to enable comes before LvlMax: true gives the enabled look even at the maximum
// level, and LvlMax only decides between the other two.
void UIUpgradeButton::SetActivityButton(bool bEnable) {
    if (MainButton) MainButton->interactable = bEnable;
    if (bEnable)
        EnabledLook();
    else if (!LvlMax)
        DisabledLook();
    else
        MaxLook();
}

void UIUpgradeButton::SetVisibleAndEnable(bool state) {
    // Hidden in both cases, because the enabled and disabled looks do not touch this group and it
    // would stay up beside them.
    Show(ShowOnMax_, false);
    if (state) {
        if (GameManager* gm = GameManager::Instance()) gm->CheckUpgradeAvailability(myType_);
    } else {
        Show(ShowOnDisactive_, false);
        Show(ShowOnActive_, false);
    }
    for (const auto& image : ImagesForDeactivation) ShowImage(image, state);
    // This switches the button component and leaves interactable alone, so hiding a button does
    // not by itself change what CanUpgradeNow returns.
    if (MainButton) MainButton->set_enabled(state);
    if (Container_ && Container_->activeSelf() != state) Container_->SetActive(state);
}

void UIUpgradeButton::ButtonPressedAnimation() {
    AnimTrigger(ButtonAnimator.get(), "BuyAction");
}

bool UIUpgradeButton::CanUpgradeNow() const {
    return MainButton && MainButton->interactable;
}

void UpgradesPanel::Update() {
    auto* panel = gameObject()->GetComponent<engine::ui::RectTransform>();
    if (!panel) return;
    // Positions are measured once and again only when the number of buttons changes. Measuring
    // each frame would read back x values already scaled below and shrink the row further.
    if (authoredX_.size() != upgradeButtons_.size()) {
        authoredX_.clear();
        halfRow_ = 0;
        for (const auto& button : upgradeButtons_) {
            auto* rt = button ? button->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
            const float x = rt ? rt->anchoredPosition().x : 0;
            // A missing button stores 0, so that authoredX_ keeps one entry per button; otherwise
            // the sizes would differ on each frame and force a new measurement.
            authoredX_.push_back(x);
            // The farthest outer edge on either side counts: a button at x -200 with a width of
            // 100 reaches 250. This takes the button's x as its middle.
            if (rt) halfRow_ = std::max(halfRow_, std::abs(x) + rt->sizeDelta().x * 0.5f);
        }
    }
    constexpr float kMargin = 16;  // between the row and the panel's rim
    const float room = panel->rect().width * 0.5f - kMargin;
    // With halfRow_ at 250 and a panel 432 wide, room is 216 - 16 = 200 and the scale 0.8. A wider
    // panel is capped at 1, and a row or panel without usable width also gives 1.
    const float scale = halfRow_ > 0 && room > 0 ? std::min(1.0f, room / halfRow_) : 1.0f;
    // Equal inputs give exactly the same float, so a plain comparison is enough to skip the layout
    // writes while nothing changes.
    if (scale == rowScale_) return;
    rowScale_ = scale;
    for (size_t i = 0; i < upgradeButtons_.size(); ++i) {
        auto* rt = upgradeButtons_[i]
                       ? upgradeButtons_[i]->gameObject()->GetComponent<engine::ui::RectTransform>()
                       : nullptr;
        if (!rt) continue;
        // Position and size shrink together: the button at -200 moves to -160 and its half width
        // falls from 50 to 40, so its edge lands on the 200 of room. The y is kept.
        rt->set_anchoredPosition({authoredX_[i] * scale, rt->anchoredPosition().y});
        rt->transform().set_localScale({scale, scale, 1});
    }
}

// With false, buttons at their maximum level take the maximum look and the others the disabled
// one.
void UpgradesPanel::SetButtonsActivity(bool state) {
    for (const auto& button : upgradeButtons_)
        if (button) button->SetActivityButton(state);
}

}  // namespace Hollowbean
