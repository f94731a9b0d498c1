#include "cafe/ChangeShopButton.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/Extensions.h"

namespace Hollowbean {

ENGINE_DESCRIBE(ChangeShopButton, engine::Component, ENGINE_FIELD(LockImage_), ENGINE_FIELD(ArrowImage_),
                ENGINE_FIELD(PriceText_), ENGINE_FIELD(InactiveImage_), ENGINE_METHOD(Click))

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

void ChangeShopButton::Click() {
    GameManager* gm = GameManager::Instance();
    const int next = GameManager::CurrentWorld() + 1;
    if (!gm) return;
    // A bought town is entered (past the last town ChooseTown does nothing); a locked one is bought on
    // its city card, where its gem price shows, never by this tap (the button shows a money price).
    if (GameProgress::GetIsUnlockedLevelOnIndex(next)) gm->ChooseTown(next);
}

}  // namespace Hollowbean
