#include "cafe/ChangeShopButton.h"

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/Extensions.h"

namespace Hollowbean {

ENGINE_DESCRIBE(ChangeShopButton, engine::Component, ENGINE_FIELD(LockImage_), ENGINE_FIELD(ArrowImage_),
                ENGINE_FIELD(PriceText_), ENGINE_FIELD(InactiveImage_))

void ChangeShopButton::SetPrice(float price) {
    if (auto* t = PriceText_.get()) t->text = Korvel::Helpers::Extensions::FormatToK(price);
}

void ChangeShopButton::SetInactive() {
    if (auto* i = InactiveImage_.get()) i->gameObject()->SetActive(true);
}

void ChangeShopButton::SetActive() {
    if (auto* i = InactiveImage_.get()) i->gameObject()->SetActive(false);
}

void ChangeShopButton::EnableButton() {
    if (auto* i = LockImage_.get()) i->gameObject()->SetActive(false);
    if (auto* i = ArrowImage_.get()) i->gameObject()->SetActive(true);
    if (auto* t = PriceText_.get()) t->gameObject()->SetActive(false);
}

}  // namespace Hollowbean
