/*
 * Runs the shipped café without a window and checks what its shop screen shows, charges and gives.
 * Cases rewrite the price or products held in the shop's offer list, open the screen, then buy
 * either by a queued tap on a tile or by calling ChooseOffer() with an index. The outcome is read
 * back from the wallet in the game manager, the pop-up manager's state and the log. Time moves
 * only through Frames(), so effects that depend on an update are checked after at least one frame.
 */
#include <cstdlib>

#include <glm/geometric.hpp>

#include "cafe/Feedback.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "foundation/PoolController.h"
#include "foundation/PopUpManager.h"
#include "shell/NoFundsPopUp.h"
#include "shell/Shop.h"
#include "tests/cafe/CafeFixture.h"

using namespace Hollowbean;
using Type = PopUpManager::PopUpType;
using Kind = ShopProductType;

namespace {

// The shipped café with its welcome closed; its spawner is off so no customer pays meanwhile.
class ShopTest : public CafeTest {
  protected:
    // A failed ASSERT in here makes googletest skip the test body, so cases may use shop_ and
    // offer 0 without checking them again.
    void SetUp() override {
        // Must come before the shop is used: Open() leaves it shut while the onboarding is
        // unfinished.
        GameProgress::SetTutorialFinished(true);
        LoadCafe();
        Frames(1);
        engine::GameObject::Find("Floor/Spawner")->SetActive(false);
        Settle(true);
        ASSERT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
        shop_ = dynamic_cast<Shop*>(PopUpManager::GetPopUpWidget(Type::shop));
        ASSERT_NE(shop_, nullptr);
        ASSERT_GE(shop_->Offers_.size(), 1u);
    }
    // Leaves exactly `gems` gems in the wallet.
    void SetGems(int gems) {
        // Adds the signed difference: with 240 gems and a target of 99 it adds -141. The check
        // that follows would catch a change that was refused or cut short.
        gm()->AddGems(gems - gm()->GemsAmount());
        ASSERT_EQ(gm()->GemsAmount(), gems);
    }
    // Offer 0 becomes: `cost` for 5000 money.
    void PriceFirstOffer(Kind kind, int value) {
        shop_->Offers_[0].Cost = {kind, value};
        shop_->Offers_[0].Receivement = {{Kind::Money, 5000}};
    }
    // Goes from the offer id to its catalogue record and takes the first object listed there. Null
    // means no catalogue, no record with that id, or a record with no object on the scene.
    ShopOffer* Tile(const std::string& id) const {
        auto* catalogue = shop_->gameObject()->GetComponent<ShopOfferCatalogue>();
        const ShopOfferDetails* d = catalogue ? catalogue->GetById(id) : nullptr;
        return d && !d->ObjectsOnScene.empty() ? d->ObjectsOnScene[0].get() : nullptr;
    }
    // A real tap on the middle of the tile, through the UI's event routing.
    void Tap(ShopOffer* tile) {
        // The tile's position lies 250 units above the point to tap: a tile at (720, 1500) is
        // tapped at (720, 1250).
        const glm::vec2 middle = glm::vec2(tile->transform().position()) - glm::vec2(0, 250);
        engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Down, middle});
        Frames(1);
        engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Up, middle});
        Frames(1);
    }
    NoFundsPopUp* NoFunds() const {
        return dynamic_cast<NoFundsPopUp*>(PopUpManager::GetPopUpWidget(Type::noFunds));
    }

    Shop* shop_ = nullptr;
};

TEST_F(ShopTest, PricesReadAsTheAmountFollowedByTheirKind) {
    // Free drops its amount, so the 7 is not shown. The kind cast from 1 has no wording and gives
    // an empty text rather than a bare number.
    const struct {
        Kind kind;
        int value;
        const char* text;
    } cases[] = {{Kind::Free, 7, "FREE"},
                 {Kind::Gems, 500, "500x Gems"},
                 {Kind::Money, 2500, "2500x Money"},
                 {Kind::LongAd, 1, "1x Long AD"},
                 {Kind::ShortAd, 2, "2x Short AD"},
                 {static_cast<Kind>(1), 3, ""}};
    for (const auto& c : cases) EXPECT_EQ(ShopOption::ProductTypeToText(c.kind, c.value), c.text) << c.text;
}

TEST_F(ShopTest, ShowingFillsEveryTileWithItsTitleAndPrice) {
    shop_->Open();
    ASSERT_TRUE(PopUpManager::IsPopUpShowed(Type::shop));
    for (const ShopOption& offer : shop_->Offers_) {
        ShopOffer* tile = Tile(offer.id);
        ASSERT_NE(tile, nullptr) << offer.id;
        EXPECT_FALSE(tile->OfferName->text.empty()) << offer.id;
        EXPECT_EQ(tile->PriceList_->text, offer.getListOfCost());
        // Every authored price can be charged.
        EXPECT_TRUE(offer.Cost.Type == Kind::Gems || offer.Cost.Type == Kind::Money) << offer.id;
        EXPECT_GE(offer.Cost.Value, 1) << offer.id;
    }
    EXPECT_FALSE(LogHas("fake offer not loaded"));
}

// A price looks payable (green) only while the balance covers it, and follows the balance while open.
TEST_F(ShopTest, APriceLooksPayableOnlyWhileTheBalanceCoversIt) {
    PriceFirstOffer(Kind::Gems, 100);
    // One gem short, then exactly enough: 99 against 100 must look unpayable and 100 against 100
    // payable, which pins the comparison to include equality.
    SetGems(99);
    shop_->Open();
    ShopOffer* tile = Tile(shop_->Offers_[0].id);
    ASSERT_NE(tile->PriceButton_.get(), nullptr);
    // With one sprite used for both states, the two sprite checks would prove nothing.
    ASSERT_NE(tile->AffordableSprite_, tile->UnaffordableSprite_);
    EXPECT_EQ(tile->PriceButton_->sprite, tile->UnaffordableSprite_);
    SetGems(100);
    Frames(1);
    EXPECT_EQ(tile->PriceButton_->sprite, tile->AffordableSprite_);
}

TEST_F(ShopTest, AnOfferPaidInFullGivesItsProductsInTheCurrentTown) {
    PriceFirstOffer(Kind::Gems, 100);
    SetGems(100);
    const int money = gm()->GetMoney();
    shop_->Open();
    Tap(Tile(shop_->Offers_[0].id));
    EXPECT_EQ(gm()->GemsAmount(), 0);
    EXPECT_EQ(gm()->GetMoney(), money + 5000);
    EXPECT_FALSE(PopUpManager::IsPopUpOpened(Type::noFunds));

    // Money buys gems the same way.
    shop_->Offers_[1].Cost = {Kind::Money, 5000};
    // Products of one offer add up: 5 and 2 gems on a wallet emptied by the first purchase make 7.
    // The 5000 money charged is what that purchase gave, so money returns to its starting amount.
    shop_->Offers_[1].Receivement = {{Kind::Gems, 5}, {Kind::Gems, 2}};
    shop_->ChooseOffer(1);
    EXPECT_EQ(gm()->GetMoney(), money);
    EXPECT_EQ(gm()->GemsAmount(), 7);
}

TEST_F(ShopTest, AShortWalletOpensTheNoFundsScreenWithWhatIsMissingAndGivesNothing) {
    PriceFirstOffer(Kind::Gems, 100);
    SetGems(99);
    const int money = gm()->GetMoney();
    shop_->Open();
    Tap(Tile(shop_->Offers_[0].id));
    EXPECT_EQ(gm()->GemsAmount(), 99);
    EXPECT_EQ(gm()->GetMoney(), money);
    ASSERT_TRUE(PopUpManager::IsPopUpOpened(Type::noFunds));
    EXPECT_EQ(NoFunds()->resourceType(), NoFundsPopUp::ResourceType::GEMS);
    // The screen is told the shortfall, 100 - 99 = 1, not the whole price.
    EXPECT_EQ(NoFunds()->amount(), 1);
}

TEST_F(ShopTest, NoOfferIsEverGivenForFree) {
    // Adverts cannot be played and a price below 1 takes nothing (or pays the player): all refused.
    const ShopProduct prices[] = {{Kind::Free, 0},    {Kind::Free, 10},   {Kind::LongAd, 1},
                                  {Kind::ShortAd, 1}, {Kind::Gems, 0},    {Kind::Gems, -50},
                                  {Kind::Money, 0},   {Kind::Money, -10}, {static_cast<Kind>(7), 10}};
    // Enough for each gem price in the list, so a refusal cannot come from a short wallet; that is
    // also why the no-funds screen must stay shut at the end.
    SetGems(500);
    const int money = gm()->GetMoney();
    shop_->Open();
    for (const ShopProduct& price : prices) {
        PriceFirstOffer(price.Type, price.Value);
        // Each round restarts from the 5000 money alone, as PriceFirstOffer() replaces the list.
        // The added gems make a wrongly given product show in both balances.
        shop_->Offers_[0].Receivement.push_back({Kind::Gems, 10});
        log_.clear();
        shop_->ChooseOffer(0);
        EXPECT_EQ(gm()->GemsAmount(), 500) << static_cast<int>(price.Type) << " " << price.Value;
        EXPECT_EQ(gm()->GetMoney(), money) << static_cast<int>(price.Type) << " " << price.Value;
        EXPECT_TRUE(LogHas("cannot be charged; nothing is given"));
    }
    EXPECT_FALSE(PopUpManager::IsPopUpOpened(Type::noFunds));
}

TEST_F(ShopTest, ShowingTheShopAgainAndAgainStillBuysOncePerTap) {
    PriceFirstOffer(Kind::Gems, 10);
    SetGems(100);
    for (int i = 0; i < 3; ++i) {
        shop_->Open();
        ASSERT_TRUE(PopUpManager::IsPopUpShowed(Type::shop));
        shop_->Close();
    }
    shop_->Open();
    // This is the fourth show. If each one added another tap handler, the tap would charge 40 and
    // leave 60 instead of 90.
    Tap(Tile(shop_->Offers_[0].id));
    EXPECT_EQ(gm()->GemsAmount(), 90);
}

TEST_F(ShopTest, TheShopStaysShutUntilTheOnboardingIsFinished) {
    GameProgress::SetTutorialFinished(false);
    shop_->Open();
    EXPECT_FALSE(PopUpManager::IsPopUpOpened(Type::shop));
    GameProgress::SetTutorialFinished(true);
    shop_->Open();
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(Type::shop));
}

TEST_F(ShopTest, TheOpenTimerCountsFromEachShowAndOnlyWhileShown) {
    shop_->Open();
    // 30 frames at 60 a second make 0.5 s; the margin of 0.02 s allows for one frame more or less,
    // about 0.017 s.
    Frames(30);
    EXPECT_NEAR(shop_->ShopOpenedTimer(), 0.5f, 0.02f);
    EXPECT_TRUE(shop_->isShopOpened());
    shop_->Close();
    EXPECT_FALSE(shop_->isShopOpened());
    EXPECT_FALSE(shop_->IsShopActive);
    // Closing freezes the timer but keeps its value; the reset to 0 comes with the next show,
    // before any frame has run.
    const float atClose = shop_->ShopOpenedTimer();
    Frames(30);
    EXPECT_EQ(shop_->ShopOpenedTimer(), atClose);
    shop_->Open();
    EXPECT_EQ(shop_->ShopOpenedTimer(), 0);
    EXPECT_TRUE(shop_->IsShopActive);
}

TEST_F(ShopTest, AnOfferWithoutACatalogueRecordIsLoggedAndTheOthersAreStillShown) {
    ASSERT_GE(shop_->Offers_.size(), 3u);
    const std::string last = shop_->Offers_[2].id;
    shop_->Offers_[1].id = "no_such_offer";
    shop_->Open();
    EXPECT_TRUE(LogHas("fake offer not loaded no.1"));
    EXPECT_FALSE(Tile(last)->OfferName->text.empty());
    EXPECT_EQ(Tile(last)->PriceList_->text, shop_->Offers_[2].getListOfCost());
}

TEST_F(ShopTest, WhatIsPutUnderTheOffersParentGoesAtEveryShowAndHide) {
    engine::GameObject* parent = shop_->OffersParent_.get();
    ASSERT_NE(parent, nullptr);
    // The tiles are lasting parts of the screen, outside it.
    for (const ShopOption& offer : shop_->Offers_)
        for (const engine::Transform* t = &Tile(offer.id)->transform(); t; t = t->parent())
            EXPECT_NE(t, &parent->transform()) << offer.id;
    auto add = [&] {
        engine::GameObject::Create("leftover")->transform().SetParent(&parent->transform(), false);
    };
    // Two leftovers, since a removal that skips a sibling after each deletion would still clear a
    // single one.
    add();
    add();
    shop_->Open();
    Frames(1);
    EXPECT_EQ(parent->transform().childCount(), 0);
    add();
    shop_->Close();
    Frames(1);
    EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(ShopTest, ShowingTheShopDropsAWaitingNoFundsScreenForGood) {
    PopUpManager::Open(Type::noFunds);
    ASSERT_TRUE(PopUpManager::IsPopUpShowed(Type::noFunds));
    shop_->Open();  // as the no-funds screen's shop button does
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(Type::shop));
    EXPECT_FALSE(PopUpManager::IsPopUpOpened(Type::noFunds));
    // The count reaches 0 because the dropped screen was not put back in a queue to return after
    // the shop.
    shop_->Close();
    EXPECT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
}

TEST_F(ShopTest, OpenedOnTheMapTheShopReloadsTheMapOnceWhenItIsHidden) {
    gm()->set_IsMap(true);  // shown at once, without the clouds
    shop_->Open();
    ASSERT_TRUE(static_cast<bool>(shop_->RunAfterCloseShop));
    int reloads = 0;
    // Wraps the callback set by the show. The original is copied into `inner` before the
    // assignment replaces it, so the reload still runs and is counted.
    shop_->RunAfterCloseShop = [&reloads, inner = shop_->RunAfterCloseShop] {
        ++reloads;
        inner();
    };
    PopUpManager::Open(Type::welcome);  // a higher screen puts the shop aside...
    EXPECT_FALSE(PopUpManager::IsPopUpShowed(Type::shop));
    // Being put aside counts as hiding, so the callback has run already; the later close must not
    // run it a second time.
    EXPECT_EQ(reloads, 1);
    PopUpManager::Close();  // ...and it comes back
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(Type::shop));
    shop_->Close();
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(static_cast<bool>(shop_->RunAfterCloseShop));

    gm()->set_IsMap(false);
    shop_->Open();
    EXPECT_FALSE(static_cast<bool>(shop_->RunAfterCloseShop));
}

TEST_F(ShopTest, CoinsFlyToTheShopsOwnCounterWhileItIsOpen) {
    // The shop's pill sits where the HUD's does: aim at another spot to tell the two apart.
    shop_->LeftCounterCoinPosition_ = engine::GameObject::Find("Screens/PopUps/Shop/Panel/Title");
    shop_->Open();
    Frames(1);
    const glm::vec3 target = shop_->LeftCounterCoinPosition();
    // The aim is more than 100 units from the HUD's counter, so landing within 0.5 of it cannot be
    // mistaken for the HUD's spot.
    ASSERT_GT(glm::distance(target, gm()->MoneyIconAnimator_->transform().position()), 100);
    gm()->ShowMoneyFly(25, {700, 900, 0}, false, 0, GameManager::MONEY_FLY_POOLING_ID);
    auto* pools = engine::FindObjectOfType<Korvel::Pooling::PoolController>();
    const auto& pool = *pools->pooledObject(GameManager::MONEY_FLY_POOLING_ID);
    Fly* coin = nullptr;
    for (int k = 0; k < pool.Count() && !coin; ++k)
        if (engine::GameObject* g = pool.SceneObjectAt(k); g && g->activeSelf())
            coin = g->GetComponent<Fly>();
    ASSERT_NE(coin, nullptr);
    Frames(62);
    EXPECT_NEAR(coin->transform().position().x, target.x, 0.5f);
    EXPECT_NEAR(coin->transform().position().y, target.y, 0.5f);
    // The shop's pills show the wallet, as the hidden HUD ones would.
    EXPECT_EQ(shop_->MoneyCounter_->text, gm()->MoneyAmount_->text);
    EXPECT_EQ(shop_->GemsCounter_->text, gm()->GemsAmount_->text);
}

TEST_F(ShopTest, TheOpenShopDrawsItsTilesAndItsOwnCounters) {
    engine::RenderResources resources(CAFE_CONTENT_DIR);
    engine::HeadlessRenderBackend backend(resources);
    engine::SceneRenderer renderer(*engine_, resources, backend);
    SetGems(240);
    shop_->Open();
    Frames(30);
    // Three gem tiles and the shop's gem pill; the HUD's pill is hidden behind the shop.
    const engine::TextureId gem = resources.textures().Load("sprites/ui/hud_gem.svg");
    int gems = 0;
    for (const auto& c : backend.LastFrame().draw.commands())
        if (const auto* q = std::get_if<engine::QuadCommand>(&c.what); q && q->texture == gem) ++gems;
    EXPECT_EQ(gems, 4);
    // The picture is written only when this variable names a folder; otherwise the case rests on
    // the count alone.
    if (const char* dir = std::getenv("CAFE_SHOT_DIR")) {
        EXPECT_TRUE(backend.SaveScreenshot(std::string(dir) + "/shop_open.png", {1440, 2560}));
    }
}

}  // namespace
