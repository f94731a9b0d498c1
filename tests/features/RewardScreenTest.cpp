#include "features/rewards/GemToCoinsPopUp.h"
#include "features/rewards/GetRewardPopUp.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/NumberFormatter.h"
#include "shell/NoFundsPopUp.h"
#include "tests/cafe/CafeFixture.h"

namespace {

using Hollowbean::Currency;
using Hollowbean::GameProgress;
using Type = PopUpManager::PopUpType;
using Mode = GetRewardPopUp::Mode;
using cafe_test::Find;
using cafe_test::TextAt;

constexpr const char* kReward = "Screens/PopUps/Reward";
constexpr int kInterstitial = static_cast<int>(Mode::Interstitial);
constexpr int kExchange = static_cast<int>(Mode::Exchange);

// A returning player's café, where the reward screen and the gems panel live.
class RewardScreenTest : public CafeTest {
  protected:
    void Start() {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        LoadCafe();
        Settle();
    }
    static bool Shown() { return PopUpManager::IsPopUpShowed(Type::ShowReward); }
    static bool Active(const std::string& path) { return Find(path)->activeSelf(); }
    // The claim button, then the flight.
    void Claim() {
        PopUpManager::GetPopUpWidget(Type::ShowReward)->Close();
        Frames(40);
    }
    int Money(Currency c) const { return gm()->GetMoneyCurrency(c); }
};

TEST_F(RewardScreenTest, EachRewardShowsItsLayoutAndIsCreditedWhenTheScreenHides) {
    Start();
    GetRewardPopUp::GiveReward(0, 0, kInterstitial, false);
    EXPECT_FALSE(PopUpManager::IsPopUpOpened(Type::ShowReward));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardGemsToClaim")) << "nothing given, nothing stored";

    // Two gems from the five-second offer: stored at once, paid at the claim.
    const int gems = gm()->GemsAmount();
    GetRewardPopUp::GiveReward(0, 2, kInterstitial, false);
    EXPECT_EQ(GameProgress::GetRewardGemsToClaim(), 2);
    Frames(1);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Active(std::string(kReward) + "/Panel/GemsOnly"));
    EXPECT_FALSE(Active(std::string(kReward) + "/Panel/MoneyOnly"));
    EXPECT_EQ(TextAt(std::string(kReward) + "/Panel/GemsOnly/Gems/Value")->text, "2");
    EXPECT_TRUE(Active(std::string(kReward) + "/Panel/FiveSecond"));
    EXPECT_FALSE(Active(std::string(kReward) + "/Panel/Exchange"));
    EXPECT_EQ(gm()->GemsAmount(), gems);
    Claim();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(gm()->GemsAmount(), gems + 2);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardGemsToClaim"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardModeToClaim"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RewardMoneyToClaim", -1), 0) << "stored as given";

    // An exchange paid in another town's money goes to that money.
    const int yen = Money(Currency::Yen), own = gm()->GetMoney();
    GetRewardPopUp::GiveReward(5000, static_cast<int>(Currency::Yen), 0, kExchange, false);
    Frames(1);
    EXPECT_TRUE(Active(std::string(kReward) + "/Panel/MoneyOnly"));
    EXPECT_TRUE(Active(std::string(kReward) + "/Panel/Exchange"));
    Claim();
    EXPECT_EQ(Money(Currency::Yen), yen + 5000);
    EXPECT_EQ(gm()->GetMoney(), own);
    EXPECT_FALSE(GameProgress::IsRewardCurrencyDefined());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardMoneyToClaim"));

    // Left alone, the screen claims itself.
    GetRewardPopUp::GiveReward(0, 4, kInterstitial, false);
    Frames(static_cast<int>(60 * (PopUpManager::AutoClaimTime() + 1)));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(gm()->GemsAmount(), gems + 6);
}

// Screens of the same priority put in front of the reward screen hide it and show it again; it
// pays once however often that happens.
TEST_F(RewardScreenTest, ARewardScreenDisplacedTwicePaysOnce) {
    Start();
    const int gems = gm()->GemsAmount();
    GetRewardPopUp::GiveReward(0, 3, kInterstitial, false);
    Frames(1);
    for (int i = 0; i < 2; ++i) {
        PopUpManager::Open(Type::idleEarn);  // priority 2, as the reward screen
        Frames(30);
        EXPECT_TRUE(PopUpManager::IsPopUpShowed(Type::idleEarn));
        PopUpManager::GetPopUpWidget(Type::idleEarn)->Close();
        Frames(90);
    }
    if (Shown()) Claim();
    Frames(30);
    EXPECT_EQ(gm()->GemsAmount(), gems + 3);
    EXPECT_FALSE(PopUpManager::IsPopUpOpened(Type::ShowReward));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardGemsToClaim"));
}

// A second reward before the first is claimed waits behind it, stored as well, and both are paid.
TEST_F(RewardScreenTest, TwoRewardsInARowAreBothPaidInTurn) {
    Start();
    const int gems = gm()->GemsAmount(), yen = Money(Currency::Yen);
    GetRewardPopUp::GiveReward(0, 2, kInterstitial, false);
    GetRewardPopUp::GiveReward(700, static_cast<int>(Currency::Yen), 0, kExchange, false);
    EXPECT_EQ(GameProgress::GetRewardGemsToClaim(), 2);
    EXPECT_EQ(GameProgress::GetRewardMoneyToClaim(), 0) << "the first reward's keys stay as given";
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(GetRewardPopUp::RewardQueueKey));
    EXPECT_EQ(GetRewardPopUp::queued(), 1);
    Frames(1);
    Claim();
    EXPECT_EQ(gm()->GemsAmount(), gems + 2);
    // The second now holds the keys a start reads.
    EXPECT_EQ(GameProgress::GetRewardMoneyToClaim(), 700);
    EXPECT_TRUE(GameProgress::IsRewardCurrencyDefined());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GetRewardPopUp::RewardQueueKey));
    Frames(5);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TextAt(std::string(kReward) + "/Panel/MoneyOnly/Money/Value")->text, "700");
    Claim();
    EXPECT_EQ(Money(Currency::Yen), yen + 700);
    EXPECT_EQ(gm()->GemsAmount(), gems + 2);
    EXPECT_FALSE(PopUpManager::IsPopUpOpened(Type::ShowReward));
}

// What a killed run leaves: the stored reward and the one queued behind it; the next start offers
// both again, pays each once and stores nothing again.
TEST_F(RewardScreenTest, RewardsLeftAtAKillAreOfferedAtTheNextStartAndPaidOnce) {
    GameProgress::SetRewardGemsToClaim(5);
    GameProgress::SetRewardMoneyToClaim(0);
    GameProgress::SetRewardModeToClaim(kInterstitial);
    engine::PlayerPrefs::SetString(GetRewardPopUp::RewardQueueKey,
                                   R"([{"money": 40, "gems": 1, "mode": 2}])");
    GameProgress::SetWorldVisitedBefore();
    GameProgress::SetTutorialFinished(true);
    LoadCafe();
    Frames(3);
    ASSERT_TRUE(Shown());
    const int gems = gm()->GemsAmount();
    EXPECT_EQ(GameProgress::GetRewardGemsToClaim(), 5);
    const int money = gm()->GetMoney();
    Claim();
    Frames(5);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Active(std::string(kReward) + "/Panel/MoneyGems"));
    Claim();
    EXPECT_EQ(gm()->GemsAmount(), gems + 6);
    EXPECT_EQ(gm()->GetMoney(), money + 40);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardGemsToClaim"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardMoneyToClaim"));
    // A town change loads the café again: nothing is left to offer.
    LoadCafe();
    Frames(3);
    EXPECT_FALSE(PopUpManager::IsPopUpOpened(Type::ShowReward));
}

TEST_F(RewardScreenTest, GemsToCoinsPaysTheTownsEarningsPerGemAndSendsShortPlayersToNoFunds) {
    GameProgress::SetSeatsLvl(10);  // a café that earns
    Start();
    GemToCoinsPopUp* panel = CaffeeReferences::Instance()->GemToCoins();
    ASSERT_NE(panel, nullptr);
    gm()->AddGems(3 - gm()->GemsAmount());
    panel->Show();
    ASSERT_TRUE(panel->IsActive());
    EXPECT_EQ(panel->GemAmount_->text, "1");
    panel->Evt_MoreGems();
    panel->Evt_MoreGems();
    const int perGem = gm()->CalculateProfit(200, true, -1);
    ASSERT_GT(perGem, 0);
    EXPECT_EQ(panel->goldAmount, 3LL * perGem);
    EXPECT_EQ(panel->GoldAmount_->text, NumberFormatter::FormatNumberToDisplay(3LL * perGem, true));
    const int money = gm()->GetMoney();
    panel->ExchangeGemsToCoins();
    EXPECT_EQ(gm()->GemsAmount(), 0);
    EXPECT_EQ(gm()->GetMoney(), money + 3 * perGem);
    Frames(90);
    EXPECT_FALSE(panel->IsActive());

    // More gems than held: nothing spent, the no-funds screen names the gems missing.
    gm()->AddGems(1);
    panel->Show();
    panel->Evt_MoreGems();
    panel->Evt_MoreGems();  // 3
    panel->ExchangeGemsToCoins();
    EXPECT_FALSE(panel->IsActive());
    EXPECT_EQ(gm()->GemsAmount(), 1);
    EXPECT_EQ(gm()->GetMoney(), money + 3 * perGem);
    EXPECT_TRUE(PopUpManager::IsPopUpOpened(Type::noFunds));

    // A text that is not a whole number reads as 0 and closes the panel.
    panel->Show();
    panel->GemAmount_->text = "2.5";
    panel->GemToCoinsRefre();
    EXPECT_EQ(panel->GemAmount_->text, "0");
    EXPECT_EQ(panel->GoldAmount_->text, "0");
    panel->ExchangeGemsToCoins();
    EXPECT_FALSE(panel->IsActive());
    EXPECT_EQ(gm()->GemsAmount(), 1);
}

}  // namespace
