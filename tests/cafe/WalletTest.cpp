/*
 * Checks the café's wallet: a balance per currency, shared gems, spending and its no-funds screen,
 * affordability checks, animated counters, and the carrying over of older save keys. LoadReturning
 * loads the café, and tests that seed saved values do so before calling it, because the wallet
 * reads them on load. AttachCounters comes after it, since it hands the live game manager two text
 * objects to write to. Results are read both from the game manager and from the saved progress, so
 * a balance changed in memory but not stored would be noticed.
 */
#include <climits>

#include "engine/ui/Text.h"
#include "features/boosts/BoostPopup.h"
#include "features/map/Cantor.h"
#include "features/towns/Achievement.h"
#include "features/towns/GameStatistics.h"
#include "features/towns/WorldsManager.h"
#include "foundation/PopUpManager.h"
#include "shell/NoFundsPopUp.h"
#include "tests/cafe/CafeFixture.h"

using namespace Hollowbean;
using engine::PlayerPrefs;

namespace {

class WalletTest : public CafeTest {
  protected:
    // A returning player: no welcome screen or onboarding in the way.
    void LoadReturning() {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        LoadCafe();
        Frames(1);
        ASSERT_NE(gm(), nullptr);
    }
    // HUD counters for the wallet to write into (the scene's own come with the HUD).
    void AttachCounters() {
        // The game manager must exist by now, as its counter members are pointed at these new
        // texts.
        auto* money = engine::GameObject::Create("MoneyCounter");
        auto* gems = engine::GameObject::Create("GemsCounter");
        moneyText_ = money->AddComponent<engine::ui::Text>();
        gemsText_ = gems->AddComponent<engine::ui::Text>();
        gm()->MoneyAmount_ = moneyText_;
        gm()->GemsAmount_ = gemsText_;
    }
    Currency CurrencyOf(int town) const { return gm()->WorldsManager()->Worlds()[town]->Currency(); }
    // The cast gives null when the widget is absent or of another type.
    NoFundsPopUp* NoFunds() const {
        return dynamic_cast<NoFundsPopUp*>(PopUpManager::GetPopUpWidget(PopUpManager::PopUpType::noFunds));
    }

    engine::ui::Text* moneyText_ = nullptr;
    engine::ui::Text* gemsText_ = nullptr;
};

TEST_F(WalletTest, EachTownKeepsItsOwnBalanceSavedUnderItsSlotAndGemsAreShared) {
    LoadReturning();
    AttachCounters();
    // A marker text: the counter would overwrite it if another town's credit reached it.
    moneyText_->text = "untouched";
    const Currency other = CurrencyOf(3);
    gm()->AddMoney(250, other);
    Frames(30);
    EXPECT_EQ(moneyText_->text, "untouched");  // another town's credit does not animate
    EXPECT_EQ(gm()->GetMoney(3), 250);
    EXPECT_EQ(gm()->GetMoney(), 0);
    EXPECT_EQ(GameProgress::GetMoneyAmounts(Cantor::CurrencyToWorldId(other)), 250);

    gm()->AddMoney(40);
    gm()->AddGems(7);
    // -2 reads the current town, which is town 0 here, so this and the lookup by currency must
    // agree.
    EXPECT_EQ(gm()->GetMoney(-2), 40);
    EXPECT_EQ(gm()->GetMoneyCurrency(CurrencyOf(0)), 40);
    EXPECT_EQ(gm()->GetMoneyCurrency(Currency::Gem), 7);  // the gem balance, not the Gem money entry
    EXPECT_EQ(gm()->Money().at(Currency::Gem), 0);
    EXPECT_FLOAT_EQ(GameProgress::GemsEarned(), 7);
    // The statistic adds up coins of all currencies: 250 for town 3 plus 40 for the current town.
    EXPECT_FLOAT_EQ(GameStatistics::Get(Achievement::Type::EarnedMoney), 290);
    EXPECT_FLOAT_EQ(GameStatistics::Get(Achievement::Type::EarnedGems), 7);

    // Every balance comes back in a new café.
    LoadCafe();
    Frames(1);
    EXPECT_EQ(gm()->GetMoney(0), 40);
    EXPECT_EQ(gm()->GetMoney(3), 250);
    EXPECT_EQ(gm()->GemsAmount(), 7);
}

TEST_F(WalletTest, SpendingTakesExactlyWhatIsThereAndAShortfallTellsTheNoFundsScreenWhatIsMissing) {
    LoadReturning();
    gm()->AddMoney(100);
    // Spending nothing or a negative sum succeeds without touching the balance. Subtracting -5
    // would have added five coins.
    EXPECT_TRUE(gm()->SpendMoney(0));
    EXPECT_TRUE(gm()->SpendMoney(-5));
    EXPECT_EQ(gm()->GetMoney(), 100);
    EXPECT_EQ(PopUpManager::opened(PopUpManager::PopUpType::noFunds), 0);

    // The refusal takes nothing, not even the 100 that are there, and reports the gap: 130 - 100 =
    // 30.
    EXPECT_FALSE(gm()->SpendMoney(130));
    EXPECT_EQ(gm()->GetMoney(), 100);
    EXPECT_EQ(PopUpManager::opened(PopUpManager::PopUpType::noFunds), 1);
    ASSERT_NE(NoFunds(), nullptr);
    EXPECT_EQ(NoFunds()->resourceType(), NoFundsPopUp::ResourceType::COINS);
    EXPECT_EQ(NoFunds()->amount(), 30);

    EXPECT_TRUE(gm()->SpendMoney(100));
    EXPECT_EQ(gm()->GetMoney(), 0);
    EXPECT_EQ(GameProgress::GetMoneyAmounts(0), 0);

    // Another town's currency is spent from its own balance.
    gm()->AddMoney(60, CurrencyOf(2));
    EXPECT_TRUE(gm()->SpendMoney(45, CurrencyOf(2)));
    EXPECT_EQ(gm()->GetMoney(2), 15);
    EXPECT_EQ(GameProgress::GetMoneyAmounts(2), 15);

    gm()->AddGems(10);
    EXPECT_FALSE(gm()->SpendGems(25));
    EXPECT_EQ(NoFunds()->resourceType(), NoFundsPopUp::ResourceType::GEMS);
    EXPECT_EQ(NoFunds()->amount(), 15);
    EXPECT_EQ(gm()->GemsAmount(), 10);
    EXPECT_TRUE(gm()->SpendGems(10));
    EXPECT_EQ(gm()->GemsAmount(), 0);
    EXPECT_FLOAT_EQ(GameProgress::GemsEarned(), 0);
    // Counts what was really spent; the refused 25 is not included.
    EXPECT_FLOAT_EQ(GameStatistics::Get(Achievement::Type::SpentGems), 10);
}

TEST_F(WalletTest, AGemShortfallOverTheBoostScreenKeepsItsButtonSequence) {
    LoadReturning();
    PopUpManager::Open(PopUpManager::PopUpType::boost);
    Frames(2);
    ASSERT_TRUE(PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::boost));
    auto* boost = dynamic_cast<BoostPopup*>(PopUpManager::GetPopUpWidget(PopUpManager::PopUpType::boost));
    ASSERT_NE(boost, nullptr);
    // A one-element sequence after gems: a hide that counted would use it up.
    boost->CreateSequenceGems();
    // The screen is closed and opened again so that the sequence just created is the one on show
    // before gems run short.
    PopUpManager::Close();
    Frames(30);
    PopUpManager::Open(PopUpManager::PopUpType::boost);
    Frames(2);
    ASSERT_EQ(boost->currentSequence(), BoostPopup::SequenceType::SEQUENCE_GEMS);
    // There are no gems, so this opens the no-funds screen over the boost screen. The sequence and
    // its index must come through unchanged.
    EXPECT_FALSE(gm()->SpendGems(5));
    Frames(2);
    EXPECT_EQ(boost->currentSequence(), BoostPopup::SequenceType::SEQUENCE_GEMS);
    EXPECT_EQ(boost->sequenceIndex(), 0);
    EXPECT_EQ(NoFunds()->amount(), 5);
}

TEST_F(WalletTest, AffordabilityChecksCompareWithTheCurrentTownAndNeverTakeANegativePriceAsFree) {
    LoadReturning();
    gm()->AddMoney(1000);
    // Money in another town must not help: the total is 6000, yet 1500 is refused below because
    // the current town has 1000.
    gm()->AddMoney(5000, CurrencyOf(4));
    EXPECT_TRUE(gm()->CheckIfPurchasePossible(1000));
    EXPECT_TRUE(gm()->CheckIfUpgradePossible(999.5f));
    EXPECT_TRUE(gm()->CheckIfPurchasePossible(4000, 4));
    // Has to come before the first refusal, since that writes the very text searched for here.
    EXPECT_FALSE(LogHas("Not enough money"));

    EXPECT_FALSE(gm()->CheckIfPurchasePossible(1500));
    EXPECT_TRUE(LogHas("Not enough money. Need: 1500"));
    // Cutting the price to a whole 1000 would let this pass, so the comparison has to keep the
    // fraction.
    EXPECT_FALSE(gm()->CheckIfUpgradePossible(1000.5f));

    // -1 is what the price tables give for "nothing left to buy".
    EXPECT_FALSE(gm()->CheckIfPurchasePossible(-1));
    EXPECT_FALSE(gm()->CheckIfUpgradePossible(-1.0f));
    EXPECT_TRUE(LogHas("Not a price: -1"));
}

TEST_F(WalletTest, CountersEaseInRealTimeAndACreditMidwayRestartsFromThePreviousBalance) {
    LoadReturning();
    AttachCounters();
    // With the game's time stopped, the counter can move only if it runs on real time.
    engine::Time::set_timeScale(0);  // a paused game still shows its balance move
    gm()->AddMoney(1000);
    EXPECT_EQ(moneyText_->text, "");  // the easing starts on the next frame
    Frames(1);
    EXPECT_EQ(moneyText_->text, "0");
    Frames(6);
    // The exact midway figure is left open; it just has to lie strictly between the start and the
    // end.
    const std::string midway = moneyText_->text;
    EXPECT_NE(midway, "0");
    EXPECT_NE(midway, "1k");
    gm()->AddMoney(1000);
    Frames(1);
    EXPECT_EQ(moneyText_->text, "1k");  // from the balance before this credit, not the number shown
    Frames(13);
    EXPECT_EQ(moneyText_->text, "2k");

    gm()->AddGems(40);
    Frames(14);
    EXPECT_EQ(gemsText_->text, "40");
    // A spend eases the gem counter downwards in the same way, from 40 to 25 within 14 frames.
    EXPECT_TRUE(gm()->SpendGems(15));
    Frames(14);
    EXPECT_EQ(gemsText_->text, "25");
    // The time scale is set globally, so it is put back once the checks are done.
    engine::Time::set_timeScale(1);
}

TEST_F(WalletTest, OldSaveKeysMoveOnceIntoTheSlotOfTheTownThatPaysInThatCurrency) {
    // Old form: one balance per currency number. Pound is 2.
    PlayerPrefs::SetInt("MoneyAmounts2", 4321);
    // Legacy single balance, with a fraction.
    GameProgress::set_MoneyEarned(123.75f);
    // Both old values are stored before the load, because loading is what moves them.
    LoadReturning();
    EXPECT_FALSE(PlayerPrefs::HasKey("MoneyAmounts2"));
    EXPECT_EQ(gm()->GetMoneyCurrency(Currency::Pound), 4321);
    EXPECT_TRUE(
        LogHas("4321 from Pound    ==> " + std::to_string(Cantor::CurrencyToWorldId(Currency::Pound))));
    // The fraction is dropped: 123.75 becomes 123, credited in dollars, and the old value is then
    // set to zero.
    EXPECT_EQ(gm()->GetMoneyCurrency(Currency::Dollar), 123);
    EXPECT_EQ(gm()->MoneyAmount(), 123);
    EXPECT_FLOAT_EQ(GameProgress::MoneyEarned(), 0);

    // A second load must not move anything again. Crediting the legacy sum twice would give 246.
    LoadCafe();
    Frames(1);
    EXPECT_EQ(gm()->GetMoneyCurrency(Currency::Pound), 4321);
    EXPECT_EQ(gm()->GetMoneyCurrency(Currency::Dollar), 123);
}

TEST_F(WalletTest, TheExchangeTutorialTopsTheFirstTownUpToTheAmountOnce) {
    LoadReturning();
    const Currency first = CurrencyOf(0);
    gm()->AddMoney(300, first);
    // Tops up to the amount instead of adding it: with 300 there, 700 is credited.
    gm()->AddMoneyForCantorTutorial(1000);
    EXPECT_EQ(gm()->GetMoneyCurrency(first), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("CantorTutGiven1KMoney"), 1);
    EXPECT_TRUE(gm()->SpendMoney(1000, first));
    gm()->AddMoneyForCantorTutorial(1000);
    EXPECT_EQ(gm()->GetMoneyCurrency(first), 0);  // given once

    // With the marker gone the gift is possible again, but 1200 is already above 1000. Nothing is
    // added and the marker stays unset, so the gift is not used up.
    PlayerPrefs::DeleteKey("CantorTutGiven1KMoney");
    gm()->AddMoney(1200, first);
    gm()->AddMoneyForCantorTutorial(1000);
    EXPECT_EQ(gm()->GetMoneyCurrency(first), 1200);
    EXPECT_FALSE(PlayerPrefs::HasKey("CantorTutGiven1KMoney"));
}

TEST_F(WalletTest, BalancesStopAtTheEdgeOfTheIntRangeInsteadOfWrapping) {
    // Both floats lie beyond INT_MAX, about 2.1 billion. Converting such a value to int without a
    // limit is undefined in C++, so the load has to clamp it.
    GameProgress::set_GemsEarned(1e12f);
    GameProgress::set_MoneyEarned(3e9f);
    LoadReturning();
    EXPECT_EQ(gm()->GemsAmount(), INT_MAX);
    EXPECT_EQ(gm()->GetMoneyCurrency(Currency::Dollar), INT_MAX);
    gm()->AddGems(5);
    EXPECT_EQ(gm()->GemsAmount(), INT_MAX);
    gm()->AddMoney(INT_MAX, Currency::Dollar);
    EXPECT_EQ(gm()->GetMoneyCurrency(Currency::Dollar), INT_MAX);

    const Currency c = CurrencyOf(1);
    // A negative credit can push a balance below zero, down to the lowest int, where a further -10
    // changes nothing.
    gm()->AddMoney(INT_MIN, c);
    gm()->AddMoney(-10, c);
    EXPECT_EQ(gm()->GetMoneyCurrency(c), INT_MIN);
    EXPECT_FALSE(gm()->SpendMoney(INT_MAX, c));
    EXPECT_EQ(NoFunds()->amount(), INT_MAX);  // the shortfall itself is past the range
}

}  // namespace
