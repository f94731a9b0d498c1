// The cake shop and the coffee-to-go stand on the shipped café floor, on a stepped device clock.
#include <cstdlib>

#include "engine/platform/Analytics.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Selectable.h"
#include "features/daily/CTGPopup.h"
#include "features/daily/CakeShop.h"
#include "features/daily/CakeShopPopup.h"
#include "features/daily/CoffeeToGo.h"
#include "features/daily/CountdownText.h"
#include "foundation/CloudServicesManager.h"
#include "foundation/PopUpManager.h"
#include "tests/cafe/CafeFixture.h"

using namespace Hollowbean;
using engine::DateTime;
using engine::TimeSpan;
using PopUpType = PopUpManager::PopUpType;

namespace {

constexpr TimeSpan kDay = TimeSpan::FromParts(1, 0, 0, 0);

class SideBusinessTest : public CafeTest {
  protected:
    void TearDown() override { CloudServicesManager::ClearActiveValues(); }
    // A returning player whose periods started `ago` before now (nothing stored when empty).
    void LoadReturning(std::optional<TimeSpan> cakeAgo, std::optional<TimeSpan> standAgo, bool standOwned) {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        if (cakeAgo) GameProgress::SaveTimeStampForCakeShopTime(Now() - *cakeAgo, 0);
        if (standAgo) GameProgress::SaveTimeStampForCoffeeToGoTime(Now() - *standAgo, 0);
        GameProgress::SetCoffeeToGoBought(standOwned, 0);
        LoadCafe();
        Frames(2);
        ASSERT_NE(CakeShop::Instance(), nullptr);
        ASSERT_NE(CoffeeToGo::Instance(), nullptr);
    }
    static DateTime Now() { return engine::DateTimeNow(); }
    static int Gems() { return static_cast<int>(GameProgress::GemsEarned()); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60)); }
    CTGPopup* StandPopup() const {
        return dynamic_cast<CTGPopup*>(PopUpManager::GetPopUpWidget(PopUpType::coffeeToGo));
    }
    std::string TimerText(const std::string& screen) const {
        return cafe_test::TextAt("Screens/PopUps/" + screen + "/Window/Timer/Text")->text;
    }
};

TEST(CountdownTextTest, CutsToHoursUnderADayAndShowsDaysFromADayOn) {
    struct Case {
        TimeSpan span;
        const char* shown;
    };
    for (Case c : {Case{TimeSpan(), "00:00:00"},
                   Case{TimeSpan::FromParts(0, 23, 59, 59) + TimeSpan(9'999'999), "23:59:59"},
                   Case{TimeSpan::FromParts(1, 2, 3, 4), "1d 02:03:04"},
                   Case{TimeSpan::FromParts(12, 0, 0, 0) + TimeSpan(5), "12d 00:00:00"},
                   Case{-TimeSpan::FromParts(0, 0, 0, 5), "00:00:00"}})
        EXPECT_EQ(daily::CountdownText(c.span), c.shown) << c.span;
}

// A prize comes at the first 5-second check after a full day, and only one however long the player
// stayed away.
TEST_F(SideBusinessTest, EachPrizeWaitsAFullDayAndNeverPilesUp) {
    struct Case {
        const char* name;
        TimeSpan ago;
        bool prize;
    };
    for (Case c : {Case{"23:59:59", kDay - TimeSpan::FromParts(0, 0, 0, 1), false},
                   Case{"24:00:00", kDay, true}, Case{"48 h", kDay + kDay, true}}) {
        SCOPED_TRACE(c.name);
        // The clock stands still while the café runs, so 23:59:59 stays short of the day.
        LoadReturning(c.ago, c.ago, true);
        Seconds(6);
        EXPECT_EQ(CakeShop::Instance()->gemsAmount(), c.prize ? 50 : 0);
        EXPECT_EQ(CakeShop::IsPrizeWating(), c.prize);
        EXPECT_EQ(CoffeeToGo::Instance()->moneyAmount(), c.prize ? 30000 : 0);
        EXPECT_EQ(CoffeeToGo::IsPrizeWating(), c.prize);
        Seconds(12);
        EXPECT_EQ(CakeShop::Instance()->gemsAmount(), c.prize ? 50 : 0) << "a second prize";
        engine::SceneManager::LoadSceneNow("Caffeteria");
        Frames(1);
    }
}

TEST_F(SideBusinessTest, ACakeShopPickupPaysTheGemsAndStartsTheNextDay) {
    LoadReturning(std::nullopt, std::nullopt, false);  // first visit of the cake shop: no stamp
    Seconds(6);
    CakeShop* shop = CakeShop::Instance();
    ASSERT_EQ(shop->gemsAmount(), 50);
    const int gems = Gems(), exp = GameProgress::GetCafeExperience(0);
    const float likes = GameManager::fameExp();
    EXPECT_TRUE(shop->PickupMoney());
    EXPECT_EQ(Gems(), gems + 50);
    EXPECT_EQ(GameProgress::GetCafeExperience(0), exp + 1);
    EXPECT_FLOAT_EQ(GameManager::fameExp(), likes + GameManager::fameMultiplier());
    EXPECT_EQ(GameProgress::GetTimeStampForCakeShopTime(0), Now());
    EXPECT_FALSE(shop->PickupMoney()) << "nothing waits any more";
    EXPECT_EQ(Gems(), gems + 50);

    // The screen now counts the day down with its button off.
    clock_->AdvanceSeconds(1);
    PopUpManager::Open(PopUpType::cakeShop);
    Seconds(2.5f);
    EXPECT_EQ(TimerText("CakeShopScreen"), "23:59:59");
    EXPECT_FALSE(cafe_test::Find("Screens/PopUps/CakeShopScreen/Window/Button")
                     ->GetComponent<engine::ui::Button>()
                     ->interactable);
    // At the end of the day the next prize arrives within two 5-second checks.
    clock_->Advance(kDay - TimeSpan::FromParts(0, 0, 0, 1));
    Seconds(11);
    EXPECT_EQ(shop->gemsAmount(), 50);
}

// Bought with exactly enough gems the stand is owned with its first prize waiting; one gem short
// changes nothing but the no-funds screen; an owned stand is never charged again.
TEST_F(SideBusinessTest, TheStandIsBoughtOnceWithEnoughGems) {
    struct Case {
        const char* name;
        int gems;
        bool bought;
    };
    for (Case c : {Case{"exactly enough", 200, true}, Case{"one short", 199, false}}) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        engine::AnalyticsRecorder::Clear();
        LoadReturning(std::nullopt, std::nullopt, false);
        gm()->SpendGems(Gems());
        gm()->AddGems(c.gems);
        PopUpManager::Open(PopUpType::coffeeToGo);
        Seconds(1.5f);
        StandPopup()->BuyButton();
        EXPECT_FALSE(PopUpManager::IsPopUpOpened(PopUpType::coffeeToGo));
        EXPECT_EQ(PopUpManager::IsPopUpOpened(PopUpType::noFunds), !c.bought);
        EXPECT_EQ(GameProgress::GetCoffeeToGoBought(0), c.bought);
        EXPECT_EQ(Gems(), c.bought ? 0 : 199);
        EXPECT_EQ(CoffeeToGo::Instance()->moneyAmount(), c.bought ? 30000 : 0);
        int sent = 0;
        for (const auto& e : engine::AnalyticsRecorder::Events()) sent += e.name == "CoffeeToGoBought";
        EXPECT_EQ(sent, c.bought ? 1 : 0);
        PopUpManager::CloseAll();
        Seconds(0.5f);
    }
}

// Owned, with the day passed and a remote prize of 0, the screen's button is on; pressing it must not
// buy the stand a second time.
TEST_F(SideBusinessTest, AnOwnedStandIsNeverChargedAgain) {
    CloudServicesManager::SetActiveValue("CoffeeToGoPrizeMoney", ConfigValue{0.0});
    LoadReturning(std::nullopt, kDay, true);
    Seconds(6);
    ASSERT_TRUE(CoffeeToGo::Instance()->IsDayPassed());
    ASSERT_EQ(CoffeeToGo::Instance()->moneyAmount(), 0);
    gm()->AddGems(500);
    const int gems = Gems();
    PopUpManager::Open(PopUpType::coffeeToGo);
    Seconds(1.5f);
    EXPECT_TRUE(StandPopup()->BuyButton_->interactable);
    StandPopup()->BuyButton();
    EXPECT_EQ(Gems(), gems);
    EXPECT_FALSE(PopUpManager::IsPopUpOpened(PopUpType::noFunds));
}

TEST_F(SideBusinessTest, AStandPickupPaysMoneyAndLikesAndStartsTheNextDay) {
    LoadReturning(std::nullopt, kDay, true);
    Seconds(6);
    CoffeeToGo* stand = CoffeeToGo::Instance();
    ASSERT_EQ(stand->moneyAmount(), 30000);
    const float likes = GameManager::fameExp();
    const int money = gm()->GetMoney();
    EXPECT_TRUE(stand->PickupMoney());
    EXPECT_FLOAT_EQ(GameManager::fameExp(), likes + 10000 + GameManager::fameMultiplier());
    Seconds(3);  // the coin shower credits in chunks
    EXPECT_EQ(gm()->GetMoney(), money + 30000);
    EXPECT_EQ(GameProgress::GetTimeStampForCoffeeToGoTime(0), Now());
    EXPECT_FALSE(stand->PickupMoney());
}

// With the day over and the gems waiting, the screen offers its button and no countdown.
// CAFE_SHOT_DIR keeps the picture.
TEST_F(SideBusinessTest, TheCakeShopsScreenWithAPrizeWaitingHasItsButtonOn) {
    engine::RenderResources resources;
    engine::HeadlessRenderBackend backend(resources, {{360, 640}, engine::CanvasFit::MatchHeight});
    engine::SceneRenderer renderer(*engine_, resources, backend);
    LoadReturning(kDay, std::nullopt, false);
    Seconds(6);
    ASSERT_TRUE(CakeShop::IsPrizeWating());
    PopUpManager::Open(PopUpType::cakeShop);
    Seconds(1.5f);
    EXPECT_TRUE(cafe_test::Find("Screens/PopUps/CakeShopScreen/Window/Button")
                    ->GetComponent<engine::ui::Button>()
                    ->interactable);
    EXPECT_FALSE(cafe_test::Find("Screens/PopUps/CakeShopScreen/Window/Timer")->activeSelf());
    if (const char* dir = std::getenv("CAFE_SHOT_DIR"))
        backend.SaveScreenshot(std::string(dir) + "/cake_shop_prize_waiting.png", {1440, 2560});
}

// A clock moved a week forward, a prize taken there, then the clock put back: the day starts again
// at the real now instead of waiting out the week, and nothing is paid twice.
TEST_F(SideBusinessTest, AClockMovedForwardThenBackRestartsTheDayAtNow) {
    LoadReturning(kDay, kDay, true);
    Seconds(6);
    clock_->Advance(TimeSpan::FromParts(7, 0, 0, 0));
    ASSERT_TRUE(CakeShop::Instance()->PickupMoney());
    ASSERT_TRUE(CoffeeToGo::Instance()->PickupMoney());
    clock_->Advance(-TimeSpan::FromParts(7, 0, 0, 0));
    const DateTime back = Now();
    Seconds(6);
    EXPECT_EQ(GameProgress::GetTimeStampForCakeShopTime(0), back);
    EXPECT_EQ(GameProgress::GetTimeStampForCoffeeToGoTime(0), back);
    EXPECT_EQ(CakeShop::Instance()->gemsAmount(), 0);
    EXPECT_EQ(CoffeeToGo::Instance()->moneyAmount(), 0);
    clock_->Advance(kDay);
    Seconds(11);  // the check that finds the day over, then the next one adds the prize
    EXPECT_EQ(CakeShop::Instance()->gemsAmount(), 50);
    EXPECT_EQ(CoffeeToGo::Instance()->moneyAmount(), 30000);
}

// Each town keeps its own ownership and day.
TEST_F(SideBusinessTest, BuyingInOneTownLeavesTheOthersUnowned) {
    GameProgress::SetCoffeeToGoBought(true, 2);
    EXPECT_FALSE(GameProgress::GetCoffeeToGoBought(0));
    LoadReturning(std::nullopt, std::nullopt, false);
    Seconds(6);
    EXPECT_EQ(CoffeeToGo::Instance()->moneyAmount(), 0) << "no check runs for an unowned stand";
    EXPECT_EQ(CakeShop::Instance()->gemsAmount(), 50);
}

}  // namespace
