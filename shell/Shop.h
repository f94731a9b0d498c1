#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Descriptor.h"
#include "foundation/PopUpWidget.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// What a price or a product is counted in. Only gems and money are charged or given.
enum class ShopProductType : int { Free = 0, Gems = 2, Money = 3, LongAd = 4, ShortAd = 5 };

struct ShopProduct {
    ENGINE_RECORD_BODY(ShopProduct)
    ShopProductType Type = ShopProductType::Free;
    int Value = 0;
};

// One offer of the shop. `id` names its record in the offer catalogue.
struct ShopOption {
    ENGINE_RECORD_BODY(ShopOption)
    using ProductType = ShopProductType;

    std::string NameOfOffer;  // for the editor only
    std::string id;
    ShopProduct Cost;
    std::vector<ShopProduct> Receivement;
    bool internetConnection_ = false;

    // "500x Gems", "FREE", ...; a kind outside the list gives "".
    static std::string ProductTypeToText(ProductType type, int value);
    std::string getListOfCost() const;
    std::string getListOfReceivement() const;
};

class ShopOffer;

struct ShopOfferDetails {
    ENGINE_RECORD_BODY(ShopOfferDetails)
    std::string id;
    std::string DisplayName;
    std::vector<engine::Handle<ShopOffer>> ObjectsOnScene;  // the tiles that show the offer
};

// Sits on the shop's object: names each offer's title and tiles by the offer's id.
class ShopOfferCatalogue : public engine::Component {
    ENGINE_COMPONENT(ShopOfferCatalogue)
  public:
    std::vector<ShopOfferDetails> Offers_;

    const ShopOfferDetails* GetById(const std::string& id) const;
};

// One tile of the shop screen. Its Button (on the same object) buys the offer.
class ShopOffer : public engine::Component {
    ENGINE_COMPONENT(ShopOffer)
  public:
    engine::Handle<engine::ui::Text> PriceList_;
    engine::Handle<engine::ui::Text> Description_;
    engine::Handle<engine::ui::Text> OfferName;
    engine::Handle<engine::ui::Image> Avatar_;
    // The price button's looks: the player can pay the price now, or not; unset sprites keep the art.
    engine::Handle<engine::ui::Image> PriceButton_;
    std::string AffordableSprite_, UnaffordableSprite_;

    void SetValues(const ShopOption& productInfo, const ShopOfferDetails& details);
    void ShowAffordable(bool affordable);
};

// The shop screen (popup type shop). Tiles are lasting parts of the screen, filled at every show; a
// tap on a tile buys its offer at once.
class Shop : public PopUpWidget {
    ENGINE_COMPONENT(Shop)
  public:
    // Its children are destroyed at every show and hide: no tile may live under it.
    engine::Handle<engine::GameObject> OffersParent_;
    // Where money flying to the counter lands while the shop is in the queue.
    engine::Handle<engine::GameObject> LeftCounterCoinPosition_;
    std::vector<ShopOption> Offers_;  // in display order; the index is the offer's number
    // The shop's own balance pills: it hides the HUD's, so they copy its texts while it is open.
    engine::Handle<engine::ui::Text> MoneyCounter_;
    engine::Handle<engine::ui::Text> GemsCounter_;
    std::function<void()> RunAfterCloseShop;  // run once at the next hide
    bool IsShopActive = false;

    glm::vec3 LeftCounterCoinPosition() const;
    bool isShopOpened() const { return isShopOpened_; }
    float ShopOpenedTimer() const { return ShopOpenedTimer_; }

    // Buys offer number `id`: pays its cost, then gives its products. An offer whose cost is not a
    // positive amount of gems or money is refused, so nothing is ever given for free.
    void ChooseOffer(int id);

    void Open() override;
    void Show() override;
    void Hide() override;
    void Close() override;
    void Update() override;

  private:
    void LoadShopData();
    void DestroyOffers();
    void CopyCounters();
    // Each tile's price looks payable exactly when the balance covers it.
    void ShowAffordability();

    bool isShopOpened_ = false;
    float ShopOpenedTimer_ = 0;                                     // seconds since the last show
    std::vector<std::pair<engine::Handle<ShopOffer>, int>> tiles_;  // each filled tile and its offer
};
