/*
 * Checks the buying of café upgrades through the game manager's event handlers, from price lookup
 * through charge and saved level to the look of the button. Open writes the saved levels and then
 * loads the café, so each test starts from known levels; Balance then sets the money to an exact
 * figure. Expected prices and amounts mostly come from the town's own data tables, where the index
 * is the level being reached. Other tests cover restarts, levels past the end of a table, the
 * upgrade tip and the button for the next town.
 */
#include "cafe/CoffeeBar.h"
#include "cafe/CoffeeGenerator.h"
#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeTable.h"
#include "cafe/UIUpgradeButton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "tests/cafe/CafeFixture.h"
#include "tests/cafe/GameManagerTestAccess.h"

using namespace Hollowbean;

namespace {

// The shipped café for a returning player, with saved levels.
class UpgradesTest : public CafeTest {
  protected:
    // Levels have to be saved before LoadCafe, which builds the café from them. Tap boost defaults
    // to 0 while the tests start the other kinds at 1 or more.
    void Open(int seats, int waitress, int generator, int tapBoost = 0) {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        GameProgress::SetSeatsLvl(seats);
        GameProgress::SetWaitressLvl(waitress);
        GameProgress::SetGeneratorLvl(generator);
        GameProgress::SetTapBoostLvl(tapBoost);
        LoadCafe();
        Frames(1);
    }
    // Passing -1 asks for the current town. The data is looked up anew on each call, so it remains
    // valid after a test reloads the café or replaces the engine.
    const WorldData& data() const { return *gm()->WorldsManager()->GetWorldData(-1, -1); }
    CoffeeBar* bar() const { return gm()->CurrentCoffeeShop()->CoffeeBar(); }
    UIUpgradeButton* button(UpgradeType kind) const {
        switch (kind) {
            case UpgradeType::seat:
                return gm()->SeatPurchase_.get();
            case UpgradeType::waitress:
                return gm()->WaitressUpgrade_.get();
            case UpgradeType::generator:
                return gm()->GeneratorUpgrade_.get();
            // The tap boost has no case of its own: its button is ManagerUpgrade_, reached through
            // the default branch.
            default:
                return gm()->ManagerUpgrade_.get();
        }
    }
    // Sets the current town's balance to exactly `amount`.
    void Balance(int amount) {
        const int now = gm()->GetMoney();
        // A zero or negative balance is not spent, so a debt would survive this step. The
        // assertion at the end catches that, though it leaves just this helper and not the calling
        // test.
        if (now > 0) gm()->SpendMoney(now);
        gm()->AddMoney(amount);
        ASSERT_EQ(gm()->GetMoney(), amount);
    }
};

TEST_F(UpgradesTest, ExactlyEnoughMoneyBuysTheLevelAndOneShortBuysNothing) {
    Open(4, 1, 1);
    // The table index is the level to be reached, so entry 2 is the price of going from level 1 to
    // level 2. The cost is a float and is cut to whole coins, as the charged price is.
    const int price = static_cast<int>(data().WaitressUpgrades()[2]->UpgradeCost());
    ASSERT_EQ(gm()->NextUpgradePrice(UpgradeType::waitress), price);

    // One coin short: level, saved level and balance must all stay as they were, and the log must
    // name the full price rather than the missing coin.
    Balance(price - 1);
    EXPECT_FALSE(button(UpgradeType::waitress)->CanUpgradeNow());
    gm()->Evt_UpgradeWaitress();
    EXPECT_TRUE(LogHas("Not enough money. Need: " + std::to_string(price)));
    EXPECT_EQ(bar()->WaitressLevel(), 1);
    EXPECT_EQ(GameProgress::GetWaitressLvl(), 1);
    EXPECT_EQ(gm()->GetMoney(), price - 1);

    Balance(price);
    EXPECT_TRUE(button(UpgradeType::waitress)->CanUpgradeNow());
    gm()->Evt_UpgradeWaitress();
    EXPECT_EQ(bar()->WaitressLevel(), 2);
    EXPECT_EQ(GameProgress::GetWaitressLvl(), 2);
    EXPECT_EQ(gm()->GetMoney(), 0);
    // Buying must also change what the bar works with, not merely the level number.
    EXPECT_EQ(bar()->AvailableWaitresses(), data().WaitressUpgrades()[2]->WaitressAmount());
    // The refresh after the spend priced the next level and greyed the button.
    EXPECT_EQ(gm()->NextUpgradePrice(UpgradeType::waitress),
              static_cast<int>(data().WaitressUpgrades()[3]->UpgradeCost()));
    EXPECT_FALSE(button(UpgradeType::waitress)->CanUpgradeNow());
}

TEST_F(UpgradesTest, EveryKindBuysItsLevelAndChargesItsPrice) {
    Open(1, 1, 1, 0);
    // Pairs each kind with its handler and a reader for the saved level. The lambdas capture
    // nothing, so they convert to plain function pointers.
    struct Case {
        UpgradeType kind;
        void (GameManager::*handler)();
        int (*savedLevel)();
        int expected;
    };
    const Case cases[] = {
        {UpgradeType::seat, &GameManager::Evt_BuyNextSeat, [] { return GameProgress::GetSeatsLvl(); }, 2},
        {UpgradeType::waitress, &GameManager::Evt_UpgradeWaitress,
         [] { return GameProgress::GetWaitressLvl(); }, 2},
        {UpgradeType::generator, &GameManager::Evt_UpgradeGenerator,
         [] { return GameProgress::GetGeneratorLvl(); }, 2},
        {UpgradeType::tapBoost, &GameManager::Evt_UpgradeTapBoost,
         [] { return GameProgress::GetTapBoostLvl(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const int price = gm()->NextUpgradePrice(c.kind);
        // Rules out -1, the answer for a kind that has nothing left to sell, which would make the
        // balance below meaningless.
        ASSERT_GT(price, 0);
        // The 7 extra coins show that the charge was exactly the price: a handler that emptied the
        // balance or charged too little would leave another figure.
        Balance(price + 7);
        (gm()->*c.handler)();
        EXPECT_EQ(c.savedLevel(), c.expected);
        EXPECT_EQ(gm()->GetMoney(), 7);
    }
    // The running café must follow the saved levels, so the live objects are read here as well.
    EXPECT_EQ(gm()->CurrentCoffeeShop()->AvailableSeats(), 2);
    EXPECT_EQ(gm()->CoffeeGenerator()->GeneratorLvl(), 2);
    EXPECT_EQ(gm()->CoffeeGenerator()->MaxCoffeeCount(),
              data().GeneratorUpgrades()[2]->NumberOfAvailableCoffee());
}

TEST_F(UpgradesTest, ButtonsAreEnabledExactlyWhenTheBalanceCoversTheNextPrice) {
    Open(3, 2, 2, 1);
    const UpgradeType kinds[] = {UpgradeType::seat, UpgradeType::waitress, UpgradeType::generator,
                                 UpgradeType::tapBoost};
    for (UpgradeType kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const int price = gm()->NextUpgradePrice(kind);
        Balance(price - 1);
        // Balance ends with a credit, and a credit never disables a button, so the grey look is
        // brought about by this explicit refresh.
        gm()->UpdatePrices();
        EXPECT_FALSE(button(kind)->CanUpgradeNow());
        EXPECT_TRUE(button(kind)->GrayCoinImage->gameObject()->activeSelf());
        // A credit alone enables what it makes affordable; it never disables.
        gm()->AddMoney(1);
        EXPECT_TRUE(button(kind)->CanUpgradeNow());
        EXPECT_TRUE(button(kind)->CoinImage->gameObject()->activeSelf());
        EXPECT_FALSE(button(kind)->GrayCoinImage->gameObject()->activeSelf());
        EXPECT_EQ(button(kind)->ImagesForDeactivation[0]->sprite, button(kind)->ActivatedImages[0]);
    }
}

TEST_F(UpgradesTest, PastTheLastLevelThePriceIsMinusOneAndNothingIsEverFree) {
    Open(1, 1, 1);
    // Levels index the table directly, so the highest level is the size minus one.
    const int waitressMax = static_cast<int>(data().WaitressUpgrades().size()) - 1;
    const int seatMax = static_cast<int>(data().SeatsUpgrades().size()) - 1;
    const int seats = gm()->CurrentCoffeeShop()->CalculateMaxCurrentShopSeats();
    // The shop must have room for at least as many seats as the table sells; otherwise the
    // refusals below might come from lack of space instead of the end of the table.
    ASSERT_GE(seats, seatMax);

    // Buying the last waitress level: saved, charged, and the button turns to its maximum look.
    GameProgress::SetWaitressLvl(waitressMax - 1);
    GameProgress::SetSeatsLvl(seatMax);
    // Open has already loaded a café with level 1, so it is loaded again to pick up the changed
    // levels.
    LoadCafe();
    Frames(1);
    const int last = gm()->NextUpgradePrice(UpgradeType::waitress);
    Balance(last);
    gm()->Evt_UpgradeWaitress();
    EXPECT_EQ(GameProgress::GetWaitressLvl(), waitressMax);
    EXPECT_EQ(gm()->GetMoney(), 0);
    // The price lookup answers -1 at the end of a table, which a plain comparison with the balance
    // would take as affordable. That is why the attempts below must leave the money untouched.
    EXPECT_EQ(gm()->NextUpgradePrice(UpgradeType::waitress), -1);
    UIUpgradeButton* w = button(UpgradeType::waitress);
    EXPECT_TRUE(w->LvlMax);
    EXPECT_FALSE(w->CanUpgradeNow());
    EXPECT_FALSE(w->PriceTextValue->gameObject()->activeSelf());
    EXPECT_TRUE(w->ShowOnMax_[0]->activeSelf());
    EXPECT_EQ(w->ImagesForDeactivation[0]->sprite, w->DeactivatedImagesMAX[0]);

    // With plenty of money, neither the waitress nor a seat past the seat table is sold, free or not.
    Balance(1000000);
    EXPECT_FALSE(bar()->Upgrade(UpgradeType::waitress));
    EXPECT_EQ(gm()->NextUpgradePrice(UpgradeType::seat), -1);
    EXPECT_FALSE(gm()->CurrentCoffeeShop()->BuyNextSeat());
    gm()->Evt_BuyNextSeat();
    EXPECT_EQ(GameProgress::GetSeatsLvl(), seatMax);
    EXPECT_EQ(GameProgress::GetWaitressLvl(), waitressMax);
    EXPECT_EQ(gm()->GetMoney(), 1000000);
    // The bar marks the end of a table differently from the price lookup: it returns the largest
    // float, which no balance can reach. The manager kind gets the same answer.
    EXPECT_EQ(bar()->CheckUpgradeCost(UpgradeType::waitress), std::numeric_limits<float>::max());
    EXPECT_EQ(bar()->CheckUpgradeCost(UpgradeType::manager), std::numeric_limits<float>::max());
}

TEST_F(UpgradesTest, BoughtLevelsAreRestoredAfterARestart) {
    Open(2, 1, 1, 0);
    // Enough for all five purchases together, so the levels expected below rest on none of them
    // being refused.
    Balance(10000000);
    gm()->Evt_BuyNextSeat();
    gm()->Evt_BuyNextSeat();
    gm()->Evt_UpgradeWaitress();
    gm()->Evt_UpgradeGenerator();
    gm()->Evt_UpgradeTapBoost();
    Frames(2);

    // A new engine: nothing of the old scene is left, only the saved store.
    engine_.reset();
    // The reset above destroys the old engine first; a plain assignment would build the new one
    // while the old one was still alive.
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
    LoadCafe();
    Frames(1);
    EXPECT_EQ(gm()->CurrentCoffeeShop()->AvailableSeats(), 4);
    EXPECT_EQ(bar()->WaitressLevel(), 2);
    EXPECT_EQ(bar()->AvailableWaitresses(), data().WaitressUpgrades()[2]->WaitressAmount());
    EXPECT_EQ(gm()->CoffeeGenerator()->GeneratorLvl(), 2);
    EXPECT_EQ(GameProgress::GetTapBoostLvl(), 1);
    // With four seats owned the next price is entry 5, so this also shows that the restored level
    // drives the price.
    EXPECT_EQ(gm()->NextUpgradePrice(UpgradeType::seat), data().SeatsUpgrades()[5]);
    EXPECT_EQ(button(UpgradeType::seat)->LvlText[0]->text, "lvl 4");
    EXPECT_EQ(button(UpgradeType::tapBoost)->LvlText[0]->text, "lvl 1");
}

TEST_F(UpgradesTest, ASavedLevelPastItsTableWorksWithTheTablesLastLevel) {
    const int saved = 40;
    Open(2, saved, saved);
    // The oversized level itself is kept at 40; it is the lookups of amounts that fall back to the
    // last entry.
    EXPECT_EQ(bar()->WaitressLevel(), saved);
    EXPECT_EQ(bar()->AvailableWaitresses(), data().WaitressUpgrades().back()->WaitressAmount());
    EXPECT_EQ(gm()->CoffeeGenerator()->MaxCoffeeCount(),
              data().GeneratorUpgrades().back()->NumberOfAvailableCoffee());
    EXPECT_EQ(gm()->NextUpgradePrice(UpgradeType::waitress), -1);
    // The last argument decides what happens past the end: false gives null, true gives the
    // table's last entry.
    EXPECT_EQ(gm()->GetUpgrade(saved, UpgradeType::waitress, 0, false), nullptr);
    EXPECT_EQ(gm()->GetUpgrade(saved, UpgradeType::waitress, 0, true),
              data().WaitressUpgrades().back().get());
    // Seats have plain prices instead of upgrade objects, so the result is null even for a level
    // within the table.
    EXPECT_EQ(gm()->GetUpgrade(1, UpgradeType::seat, 0, true), nullptr);
}

TEST_F(UpgradesTest, TheTipPicksTheBestNextUpgradeAndSurvivesAOneLevelTapBoostTable) {
    Open(10, 1, 4, 2);
    Balance(100000000);
    gm()->UpdatePrices();
    EXPECT_EQ(gm()->CheckMostProfitableUpgrade(), 4);  // cups held back (4 x 0.5 > 1), waitress 1 < 5

    // The tip reads the saved levels when asked, so no reload is needed. Waitress level 5 is no
    // longer below 5, which takes the first answer out of the way.
    GameProgress::SetWaitressLvl(5);
    GameProgress::SetGeneratorLvl(10);
    GameProgress::SetTapBoostLvl(5);
    // Seats are at 10 and tap boost at 5, so 5 x (20 / 10) = 10 and the seat condition holds
    // exactly at its limit.
    GameManagerTestAccess::SetLevelCounts(gm(), 20, 10);
    EXPECT_EQ(gm()->CheckMostProfitableUpgrade(), 1);  // seats while s <= t x (20 / 10)
    GameProgress::SetTapBoostLvl(4);
    EXPECT_EQ(gm()->CheckMostProfitableUpgrade(), 3);  // 10 > 4 x 2: the pot
    // Tap boost is 4, so whole division gives 4 x 2 = 8, below the 10 seats. With 2.86 it would be
    // about 11.4 and the answer would turn to seats.
    GameManagerTestAccess::SetLevelCounts(gm(), 20, 7);
    EXPECT_EQ(gm()->CheckMostProfitableUpgrade(), 3);  // 20 / 7 is a whole 2, not 2.86
    GameManagerTestAccess::SetLevelCounts(gm(), 20, 0);
    EXPECT_EQ(gm()->CheckMostProfitableUpgrade(), 1);  // no division by zero
}

TEST_F(UpgradesTest, TheNextTownButtonIsActiveOnlyWhenItsOwnBalanceExceedsThePrice) {
    Open(1, 1, 1);
    const int price = gm()->WorldsManager()->GetWorldData(1, -1)->WorldPrice();
    // The next town is priced in its own currency, so the money is credited there and the current
    // town's balance plays no part.
    const Currency next = gm()->GetCurrencyForWorld(1);
    EXPECT_TRUE(gm()->NextWorldButtonShown());
    gm()->AddMoney(price, next);
    // Exactly the price is not enough here, unlike the upgrades, where an equal balance buys. One
    // coin more activates the button.
    EXPECT_FALSE(gm()->NextWorldButtonActive());
    gm()->AddMoney(1, next);
    EXPECT_TRUE(gm()->NextWorldButtonActive());
}

}  // namespace
