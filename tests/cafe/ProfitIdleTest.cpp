#include <climits>
#include <cmath>

#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeTable.h"
#include "engine/ui/Text.h"
#include "features/boosts/RP_BoostsForAds.h"
#include "features/rewards/IdleEarnPopup.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "foundation/NumberFormatter.h"
#include "foundation/PopUpManager.h"
#include "tests/cafe/CafeFixture.h"

using namespace Hollowbean;
using engine::TimeSpan;

namespace {

TEST(ProfitFormula, SecondsPerCoffeeFollowsTheSlowestOfCupsWaitressesAndSeats) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        int seats, waitresses, cups;
        float walk, expected;
    } cases[] = {
        {4, 1, 2, 5, 10},           // a = b = 0.5: two coffees per 20-s brew
        {4, 4, 8, 5, 5},            // the floor is full: one per seat and brew
        {12, 3, 12, 5, 20.0f / 6},  // 3 waitresses carry 6 a brew
        {6, 6, 1, 5, 20},           // one cup per brew
        {0, 3, 3, 5, inf},          // no seat, no coffee
        {4, 0, 2, 5, inf},          // no waitress
        {4, 1, 2, 0, inf},          // a walk of no length would make 0 / 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.seats << " seats " << c.waitresses << " waitresses " << c.cups << " cups");
        const float spc = GameManager::SecondsPerCoffee(c.seats, c.waitresses, c.cups, c.walk);
        if (std::isinf(c.expected))
            EXPECT_TRUE(std::isinf(spc));
        else
            EXPECT_FLOAT_EQ(spc, c.expected);
    }
}

// The shipped café for a returning player whose exit was stamped `away` before now.
class ProfitIdleTest : public CafeTest {
  protected:
    ProfitIdleTest() {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        GameProgress::SetSeatsLvl(4);
        GameProgress::SetWaitressLvl(0);   // one waitress
        GameProgress::SetGeneratorLvl(1);  // two cups a brew
    }
    void Return(TimeSpan away) {
        // A save that holds this time of leaving (a stored time never moves back by itself).
        engine::PlayerPrefs::DeleteKey("DateTimeExitCafe0");
        GameProgress::SaveTimeStampForCafeExit(engine::DateTimeNow() - away);
        LoadCafe();
        Frames(1);
    }
    int price() const { return gm()->CurrentCoffeeShop()->CoffeePrice(); }
    int pilesTotal() const {
        int sum = 0;
        for (const auto& t : gm()->CurrentCoffeeShop()->CoffeeTables_) sum += t->MoneyAmount();
        return sum;
    }
    bool popupOpen() const { return PopUpManager::IsPopUpOpened(PopUpManager::PopUpType::idleEarn); }
};

TEST_F(ProfitIdleTest, EarningsCountCoffeesAtThePriceWithTheAdvertBoostAndRoundHalvesToEven) {
    Return(TimeSpan::FromSeconds(0));
    // 4 seats, 2 cups, 1 waitress, a 5-s walk: a coffee every 10 s.
    EXPECT_EQ(gm()->CalculateProfit(3600, false), 360 * price());
    struct Case {
        double seconds;
        float spc;
        float boostMinutes;
        int expected;  // coffees
    } cases[] = {
        {25, 10, 0, 2},       // 2.5 rounds to even
        {35, 10, 0, 4},       // 3.5 rounds to even
        {3600, 10, 10, 420},  // 300 plain + 2 x 60 boosted
        {0, 10, 0, 0},
        {3600, 0, 0, 0},  // no coffee time: nothing, not a division by zero
        {3600, std::numeric_limits<float>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.spc << " s a coffee");
        RP_BoostsForAds::set_BOOST_TIME(c.boostMinutes);
        EXPECT_EQ(gm()->CalculateEarnings(c.seconds, c.spc, 7, 1, 0, false), 7 * c.expected);
    }
    RP_BoostsForAds::set_BOOST_TIME(0);
    // A long stretch at a high price stays within the int range instead of wrapping.
    EXPECT_EQ(gm()->CalculateEarnings(1e9, 0.01f, 2000000000, 1, 0, false), INT_MAX);
    EXPECT_EQ(gm()->CalculateEarnings(1e9, 0.01f, 2000000000, 1, 0, true), INT_MAX);
}

TEST_F(ProfitIdleTest, AnotherTownsLevelsPastTheseTablesDoNotBreakTheProfit) {
    Return(TimeSpan::FromSeconds(0));
    GameProgress::SetUnlockedLevel(true, 1, 3);
    engine::PlayerPrefs::SetInt("WaitressLvl3", 99);
    engine::PlayerPrefs::SetInt("GeneratorLvl3", 99);
    engine::PlayerPrefs::SetInt("SeatsLvl3", 24);
    const int profit = gm()->CalculateProfit(60, false, 3);
    EXPECT_GT(profit, 0);
}

TEST_F(ProfitIdleTest, TheTimeAwayDecidesBetweenTheScreenTheTablesAndNothing) {
    struct Case {
        const char* name;
        double awaySeconds;
        bool popup;
        bool onTables;
        double paidSeconds;  // absence the earnings are computed for
    } cases[] = {
        {"no time away", 0, false, false, 0},
        {"89 s", 89, false, true, 89},
        {"90 s", 90, true, false, 90},
        {"a few minutes", 300, true, false, 300},
        {"ten hours, capped at six", 36000, true, false, 6 * 3600},
        {"clock moved back an hour", -3600, false, false, 0},
        {"clock moved back a year", -365.0 * 86400, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Return(TimeSpan::FromSeconds(c.awaySeconds));
        const int expected = c.paidSeconds > 0 ? gm()->CalculateProfit(c.paidSeconds, true) : 0;
        EXPECT_EQ(popupOpen(), c.popup);
        EXPECT_EQ(gm()->IdleMoneyEarned(), expected);
        EXPECT_GE(gm()->IdleMoneyEarned(), 0);
        EXPECT_EQ(pilesTotal(), c.onTables ? expected / gm()->CoffePrice() * gm()->CoffePrice() : 0);
        EXPECT_EQ(gm()->GetMoney(), 0);  // nothing is credited before a claim or a collection
        if (popupOpen()) PopUpManager::CloseAll();
    }
}

TEST_F(ProfitIdleTest, WithoutAnExitStampNothingIsOwed) {
    LoadCafe();
    Frames(1);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(gm()->IdleMoneyEarned(), 0);
    EXPECT_EQ(pilesTotal(), 0);
}

TEST_F(ProfitIdleTest, OneStampIsPaidOnceAndTheOpenScreenHoldsIt) {
    Return(TimeSpan::FromMinutes(10));
    ASSERT_TRUE(popupOpen());
    EXPECT_TRUE(IdleEarnPopup::DontResetIdleEarn());
    const engine::DateTime stamp = GameProgress::GetTimeStampForCafeExit();
    // Leaving with the screen unclaimed keeps the old stamp.
    engine_->SendPause(true);
    EXPECT_EQ(GameProgress::GetTimeStampForCafeExit(), stamp);
    engine_->SendPause(false);
}

TEST_F(ProfitIdleTest, TheClaimCreditsTheEarningsOnceAndClosesTheScreen) {
    const int experience = GameProgress::GetCafeExperience(0);
    Return(TimeSpan::FromMinutes(30));
    ASSERT_TRUE(popupOpen());
    const int earned = gm()->IdleMoneyEarned();
    ASSERT_GT(earned, 0);
    auto* popup = gm()->IdleMoneyPopup_.get();
    const int likes = earned / price();
    EXPECT_EQ(popup->Likes(), likes);
    EXPECT_EQ(GameProgress::GetCafeExperience(0), experience);  // credited with the claim
    EXPECT_EQ(popup->MoneyText_->text,
              NumberFormatter::FormatNumberToDisplay(static_cast<long long>(earned), true));

    popup->Evt_Claim();
    popup->Evt_Claim();  // a second tap while the coins fly claims nothing
    popup->Close();
    EXPECT_EQ(gm()->GetMoney(), earned);
    EXPECT_EQ(GameProgress::GetCafeExperience(0), experience + likes);
    EXPECT_EQ(gm()->IdleMoneyEarned(), 0);
    EXPECT_FALSE(IdleEarnPopup::DontResetIdleEarn());
    Frames(120);  // the coin chunks, 0.7 s, and the close
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(popup->MoneyText_->text, "0");
    EXPECT_EQ(gm()->GetMoney(), earned);
}

}  // namespace

namespace {

TEST_F(ProfitIdleTest, TheGemClaimMultipliesOnlyWhenTheGemsAreThere) {
    Return(TimeSpan::FromMinutes(30));
    ASSERT_TRUE(popupOpen());
    const int earned = gm()->IdleMoneyEarned();
    auto* popup = gm()->IdleMoneyPopup_.get();
    popup->Evt_ClaimForGems();  // no gems: nothing is credited and the earnings wait
    EXPECT_EQ(gm()->GetMoney(), 0);
    EXPECT_EQ(gm()->IdleMoneyEarned(), earned);
    EXPECT_TRUE(IdleEarnPopup::DontResetIdleEarn());

    gm()->AddGems(5);  // the remote price of the gem claim
    popup->Evt_ClaimForGems();
    EXPECT_EQ(gm()->GemsAmount(), 0);
    EXPECT_EQ(gm()->GetMoney(), 3 * earned);  // the remote factor of the gem claim
    EXPECT_EQ(gm()->IdleMoneyEarned(), 0);
    popup->Close();  // already claimed: closing claims nothing more
    EXPECT_EQ(gm()->GetMoney(), 3 * earned);
}

}  // namespace
