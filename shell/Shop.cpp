/*
 * Runs the shop screen from opening to purchase. Open turns the request away during tutorials and,
 * on the map, leaves a callback for the next Hide. Show pairs each offer with its catalogue record
 * by id, fills the record's tiles and ties their buttons to the offer's index. While the shop is
 * shown, Update keeps the balance texts and price looks current. A tap reaches ChooseOffer, which
 * charges the game manager first and hands out products only if that succeeds.
 */
#include "shell/Shop.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/map/spinningGlobe.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/DDebug.h"

using Hollowbean::GameManager;
using Hollowbean::GameProgress;
using Korvel::Helpers::DDebug;

ENGINE_DESCRIBE_RECORD(ShopProduct, ENGINE_FIELD(Type), ENGINE_FIELD(Value))
ENGINE_DESCRIBE_RECORD(ShopOption, ENGINE_FIELD(NameOfOffer), ENGINE_FIELD(id), ENGINE_FIELD(Cost),
                       ENGINE_FIELD(Receivement), ENGINE_FIELD(internetConnection_))
ENGINE_DESCRIBE_RECORD(ShopOfferDetails, ENGINE_FIELD(id), ENGINE_FIELD(DisplayName),
                       ENGINE_FIELD(ObjectsOnScene))
ENGINE_DESCRIBE(ShopOfferCatalogue, engine::Component, ENGINE_FIELD(Offers_))
ENGINE_DESCRIBE(ShopOffer, engine::Component, ENGINE_FIELD(PriceList_), ENGINE_FIELD(Description_),
                ENGINE_FIELD(OfferName), ENGINE_FIELD(Avatar_), ENGINE_FIELD(PriceButton_),
                ENGINE_FIELD(AffordableSprite_), ENGINE_FIELD(UnaffordableSprite_))
ENGINE_DESCRIBE(Shop, PopUpWidget, ENGINE_FIELD(OffersParent_), ENGINE_FIELD(LeftCounterCoinPosition_),
                ENGINE_FIELD(Offers_), ENGINE_FIELD(MoneyCounter_), ENGINE_FIELD(GemsCounter_),
                ENGINE_METHOD(Open), ENGINE_METHOD(Close), ENGINE_METHOD(ChooseOffer))

// ---- offers ----

std::string ShopOption::ProductTypeToText(ProductType type, int value) {
    // These are fixed English texts, used in log messages and for advert prices; SetValues
    // translates the other kinds itself.
    const std::string amount = std::to_string(value);
    switch (type) {
        case ProductType::Free:
            return "FREE";
        case ProductType::Gems:
            return amount + "x Gems";
        case ProductType::Money:
            return amount + "x Money";
        case ProductType::LongAd:
            return amount + "x Long AD";
        case ProductType::ShortAd:
            return amount + "x Short AD";
    }
    return "";
}

std::string ShopOption::getListOfCost() const {
    return ProductTypeToText(Cost.Type, Cost.Value);
}

std::string ShopOption::getListOfReceivement() const {
    std::string out;
    for (const ShopProduct& p : Receivement) out += ProductTypeToText(p.Type, p.Value);
    return out;
}

// The first record with the id wins, and null means there is none. The pointer leads into Offers_,
// so it must not be kept across a change to that list.
const ShopOfferDetails* ShopOfferCatalogue::GetById(const std::string& id) const {
    for (const ShopOfferDetails& d : Offers_)
        if (d.id == id) return &d;
    return nullptr;
}

void ShopOffer::SetValues(const ShopOption& productInfo, const ShopOfferDetails& details) {
    // The catalogue names its offers by terms; a name that is no term is shown as written.
    std::string title;
    if (OfferName)
        OfferName->text =
            engine::Localization::TryGetTranslation(details.DisplayName, title) ? title : details.DisplayName;
    if (!PriceList_) return;
    const ShopProduct& cost = productInfo.Cost;
    const std::string amount = std::to_string(cost.Value);
    switch (cost.Type) {
        case ShopProductType::Free:
            PriceList_->text = engine::Localization::GetTranslation("SHOP_FREE");
            break;
        case ShopProductType::Gems:
            PriceList_->text = amount + "x " + engine::Localization::GetTranslation("SHOP_GEMS");
            break;
        case ShopProductType::Money:
            PriceList_->text = amount + "x " + engine::Localization::GetTranslation("SHOP_MONEY");
            break;
        default:
            PriceList_->text = ShopOption::ProductTypeToText(cost.Type, cost.Value);
            break;
    }
}

void ShopOffer::ShowAffordable(bool affordable) {
    engine::ui::Image* button = PriceButton_.get();
    const std::string& sprite = affordable ? AffordableSprite_ : UnaffordableSprite_;
    // Called for each tile on every frame the shop is open, so the sprite is assigned only when it
    // really changes.
    if (button && !sprite.empty() && button->sprite != sprite) button->sprite = sprite;
}

// ---- the screen ----

glm::vec3 Shop::LeftCounterCoinPosition() const {
    // Without a marker object the shop's own position serves, so callers get a usable point either
    // way.
    return LeftCounterCoinPosition_ ? LeftCounterCoinPosition_->transform().position()
                                    : transform().position();
}

void Shop::Open() {
    GameManager* gm = GameManager::Instance();
    // The shop stays shut until the tutorial is finished and while the boost tutorial runs. A
    // missing game manager does not block it.
    if (!GameProgress::IsTutorialFinished() || (gm && gm->IsBoostTutorialRunning())) return;
    PopUpWidget::Open();
    if (gm && gm->IsMap()) {
        engine::Handle<GameManager> self(gm);
        // The callback waits until the next Hide, by which time the manager may be gone, so it
        // keeps a handle and looks it up when run.
        RunAfterCloseShop = [self] {
            if (GameManager* g = self.get()) g->ReloadMapData();
        };
        if (CaffeeReferences* refs = CaffeeReferences::Instance())
            if (::spinningGlobe* globe = refs->SpinningGlobe()) globe->GoToTheShop();
    }
}

void Shop::Show() {
    PopUpWidget::Show();
    ShopOpenedTimer_ = 0;
    isShopOpened_ = true;
    // Cleared in Close and not in Hide, so a shop that is hidden without being closed still counts
    // as active, while isShopOpened_ follows what is on screen.
    IsShopActive = true;
    CopyCounters();
    // Has to come before ShowAffordability, which walks the tiles_ list filled here. Doing both
    // now means the tiles are right before the first Update.
    LoadShopData();
    ShowAffordability();
    // A no-funds screen waiting behind the shop has been answered by it.
    if (PopUpManager::IsPopUpOpened(PopUpManager::PopUpType::noFunds))
        PopUpManager::RemoveFromQueue(PopUpManager::PopUpType::noFunds);
}

void Shop::Hide() {
    PopUpWidget::Hide();
    if (RunAfterCloseShop) {
        // The callback is taken out and the member emptied before it runs. It therefore runs once
        // even if it leads to another Hide, and a new callback it may set is not wiped out
        // afterwards.
        auto run = std::move(RunAfterCloseShop);
        RunAfterCloseShop = nullptr;
        run();
    }
    isShopOpened_ = false;
    DestroyOffers();
}

void Shop::Close() {
    PopUpWidget::Close();
    IsShopActive = false;
}

void Shop::Update() {
    // Nothing is refreshed and the timer stands still while the shop is hidden.
    if (!isShopOpened_) return;
    ShopOpenedTimer_ += engine::Time::deltaTime();
    CopyCounters();
    ShowAffordability();
}

void Shop::ShowAffordability() {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    for (const auto& [handle, offer] : tiles_) {
        ShopOffer* tile = handle.get();
        // Skips tiles that have been destroyed and indexes that no longer fit, should Offers_ have
        // become shorter since the tiles were filled.
        if (!tile || offer < 0 || offer >= static_cast<int>(Offers_.size())) continue;
        const ShopProduct& cost = Offers_[offer].Cost;
        // A balance of -1 marks prices that are neither money nor gems, so free and advert offers
        // look unaffordable, in line with ChooseOffer refusing them. Otherwise an exact match is
        // enough: with a balance of 300, a price of 300 is payable and 301 is not.
        const int balance = cost.Type == ShopProductType::Money  ? gm->GetMoney(-2)
                            : cost.Type == ShopProductType::Gems ? gm->GemsAmount()
                                                                 : -1;
        tile->ShowAffordable(balance >= 0 && cost.Value <= balance);
    }
}

void Shop::CopyCounters() {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Copies the finished text, not the number, so both counters show the same format. The
    // comparison avoids rewriting an unchanged text on every frame.
    if (MoneyCounter_ && gm->MoneyAmount_ && MoneyCounter_->text != gm->MoneyAmount_->text)
        MoneyCounter_->text = gm->MoneyAmount_->text;
    if (GemsCounter_ && gm->GemsAmount_ && GemsCounter_->text != gm->GemsAmount_->text)
        GemsCounter_->text = gm->GemsAmount_->text;
}

void Shop::DestroyOffers() {
    if (!OffersParent_) return;
    const auto children = OffersParent_->transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Destroy((*it)->gameObject());
}

void Shop::LoadShopData() {
    DestroyOffers();
    // Each show fills the list afresh; without this the same tiles would be added again every
    // time.
    tiles_.clear();
    const auto* catalogue = gameObject()->GetComponent<ShopOfferCatalogue>();
    for (int i = 0; i < static_cast<int>(Offers_.size()); ++i) {
        const ShopOption& offer = Offers_[i];
        const ShopOfferDetails* record = catalogue ? catalogue->GetById(offer.id) : nullptr;
        // An offer without a record, or with a tile that is gone or has no Button, is logged as
        // not loaded. Tiles handled before the faulty one stay filled and can be tapped.
        bool loaded = record != nullptr;
        if (record) {
            for (const auto& handle : record->ObjectsOnScene) {
                ShopOffer* tile = handle.get();
                auto* button = tile ? tile->gameObject()->GetComponent<engine::ui::Button>() : nullptr;
                if (!button) {
                    loaded = false;
                    break;
                }
                tile->SetValues(offer, *record);
                // Keeps the offer's index, not a pointer to it. A tile should belong to one offer
                // only: a second one would overwrite its texts and, since the key is the same, its
                // listener.
                tiles_.emplace_back(tile, i);
                // One listener per tile under a fixed key: showing again replaces it, never adds one.
                const engine::ListenerId key{id(), "ShopOffer"};
                button->onClick.RemoveListener(key);
                engine::Handle<Shop> self(this);
                // The lambda copies a handle and the index, so a tap after the shop is gone does
                // nothing. The index is resolved at the tap, so Offers_ must keep its order while
                // tiles are bound.
                button->onClick.AddListener(key, [self, i] {
                    if (Shop* shop = self.get()) shop->ChooseOffer(i);
                });
            }
        }
        if (!loaded) DDebug::LogError("fake offer not loaded no." + std::to_string(i));
    }
}

void Shop::ChooseOffer(int id) {
    // The number can come from outside the tiles as well, since the method is described to the
    // engine by name, so it is checked before it is used as an index.
    if (id < 0 || id >= static_cast<int>(Offers_.size())) {
        DDebug::LogError("Shop: there is no offer " + std::to_string(id));
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        DDebug::LogError("Shop: no game manager to pay offer " + std::to_string(id));
        return;
    }
    // On the map the data is reloaded before the charge, and this happens even for an offer that
    // is refused further down.
    if (gm->IsMap()) gm->ReloadMapData();

    // Only a positive amount of gems or money can be charged: an advert price, a free one or an amount
    // below 1 would hand the products out for nothing (and a negative one would even pay the player).
    const ShopProduct& cost = Offers_[id].Cost;
    const bool chargeable =
        (cost.Type == ShopProductType::Gems || cost.Type == ShopProductType::Money) && cost.Value >= 1;
    if (!chargeable) {
        DDebug::LogError("Shop: offer " + std::to_string(id) + " costs \"" +
                         ShopOption::ProductTypeToText(cost.Type, cost.Value) +
                         "\", which cannot be charged; nothing is given");
        return;
    }
    // Payment comes before any product, so a failed charge leaves nothing to take back. For an
    // offer of 1000 money at 20 gems, SpendGems(20) must return true before AddMoney(1000) is
    // called.
    const bool paid =
        cost.Type == ShopProductType::Money ? gm->SpendMoney(cost.Value) : gm->SpendGems(cost.Value);
    if (!paid) return;  // the wallet has opened the no-funds screen

    // Gives every money and gems product in the list, in order. Other kinds are passed over
    // without a message, and an empty list means the price is paid and nothing is added.
    for (const ShopProduct& product : Offers_[id].Receivement) {
        if (product.Type == ShopProductType::Money)
            gm->AddMoney(product.Value);
        else if (product.Type == ShopProductType::Gems)
            gm->AddGems(product.Value);
    }
}
