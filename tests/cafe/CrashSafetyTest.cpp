// What play changes reaches the store as it changes, so a crash keeps it; what a damaged or edited
// save holds is brought into range when read.
#include <climits>
#include <cstdlib>
#include <functional>

#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeTable.h"
#include "features/rewards/IdleEarnPopup.h"
#include "features/towns/GameStatistics.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "foundation/CloudServicesManager.h"
#include "foundation/PopUpManager.h"
#include "tests/cafe/CafeFixture.h"

using namespace Hollowbean;
using engine::PlayerPrefs;
using engine::TimeSpan;

namespace {

// The stored total: exact decimal text, or a float from an older save.
double StoredServed() {
    const std::string text = PlayerPrefs::GetString("ServedCustomers");
    return text.empty() ? PlayerPrefs::GetFloat("ServedCustomers", 0) : std::strtod(text.c_str(), nullptr);
}

class CrashSafetyTest : public CafeTest {
  protected:
    CrashSafetyTest() {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        GameProgress::SetSeatsLvl(4);
        GameProgress::SetGeneratorLvl(1);
    }
    // Frames whose device clock moves with them, as in a headless run.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            clock_->AdvanceSeconds(1.0 / 60);
            Frames(1);
        }
    }
    bool popupOpen() const { return PopUpManager::IsPopUpOpened(PopUpManager::PopUpType::idleEarn); }
};

TEST_F(CrashSafetyTest, LikesStatisticsTownAndTimeOfLeavingStayCurrentWhilePlaying) {
    LoadCafe();
    Frames(1);  // the first frame reads the stored statistics
    Settle();
    const float likes = GameProgress::GetCafeFame();
    const double served = StoredServed();
    // Pay a table as a served customer does: a like and a statistic, with no pause or quit.
    CoffeeTable* table = gm()->CurrentCoffeeShop()->CoffeeTables_.front().get();
    table->CustomerPaid(false);
    EXPECT_GT(PlayerPrefs::GetFloat("CafeFameKey", 0), likes);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CafeFameKey", 0), GameManager::fameExp());
    EXPECT_EQ(StoredServed(), served + 1);

    Play(10 * 60);
    EXPECT_EQ(PlayerPrefs::GetInt("LastCity", -1), 0);
    const double behind = (engine::DateTimeNow() - GameProgress::GetTimeStampForCafeExit()).TotalSeconds();
    EXPECT_GE(behind, 0);
    EXPECT_LE(behind, 1.0);  // written once a second
}

TEST_F(CrashSafetyTest, StatisticsAreReadBackAtTheNextStart) {
    PlayerPrefs::SetFloat("ServedCustomers", 41);
    PlayerPrefs::SetFloat("BoughtSeats", -5);  // an edited save
    LoadCafe();
    Frames(1);
    EXPECT_EQ(GameStatistics::Get(Achievement::Type::ServedCustomers), 41);
    EXPECT_EQ(GameStatistics::Get(Achievement::Type::BoughtSeats), 0);
}

TEST_F(CrashSafetyTest, ATimeOfLeavingNeverMovesBackwards) {
    const engine::DateTime now = engine::DateTimeNow();
    GameProgress::SaveTimeStampForCafeExit(now);
    GameProgress::SaveTimeStampForCafeExit(now - TimeSpan::FromHours(5));  // the clock set back
    EXPECT_EQ(GameProgress::GetTimeStampForCafeExit(), now);
    GameProgress::SaveTimeStampForCafeExit(now + TimeSpan::FromMinutes(1));
    EXPECT_EQ(GameProgress::GetTimeStampForCafeExit(), now + TimeSpan::FromMinutes(1));

    // Played with the clock set back a week, then the clock restored: no absence, nothing paid.
    LoadCafe();
    Settle();
    clock_->Advance(-TimeSpan::FromDays(7));
    Play(5 * 60);
    engine_->SendPause(true);
    engine_->SendPause(false);
    clock_->Advance(TimeSpan::FromDays(7));
    LoadCafe();
    Frames(1);
    EXPECT_FALSE(popupOpen());
    EXPECT_LT(gm()->IdleMoneyEarned(), gm()->CalculateProfit(60, true));
}

TEST_F(CrashSafetyTest, AnOfferShownAgainAfterACrashCreditsItsLikesOnce) {
    GameProgress::SaveTimeStampForCafeExit(engine::DateTimeNow() - TimeSpan::FromMinutes(30));
    const int experience = GameProgress::GetCafeExperience(0);
    LoadCafe();
    Frames(1);
    ASSERT_TRUE(popupOpen());
    Play(120);
    // The process dies with the screen open: nothing is stored for it, and the next start offers
    // the same time away again.
    EXPECT_EQ(GameProgress::GetCafeExperience(0), experience);
    LoadCafe();
    Frames(1);
    ASSERT_TRUE(popupOpen());
    auto* popup = gm()->IdleMoneyPopup_.get();
    const int likes = popup->Likes();
    ASSERT_GT(likes, 0);
    popup->Evt_Claim();
    EXPECT_EQ(GameProgress::GetCafeExperience(0), experience + likes);
    // The claim moves the time of leaving to now, in the same frame: a crash right after it
    // offers nothing again.
    const double since = (engine::DateTimeNow() - GameProgress::GetTimeStampForCafeExit()).TotalSeconds();
    EXPECT_LT(since, 1);
}

// Edited or damaged saves: each value is read within its range, with one warning line, and the
// café still starts and plays.
TEST_F(CrashSafetyTest, StoredNumbersOutOfRangeAreBroughtIntoRangeWithOneWarning) {
    struct Case {
        const char* key;
        int stored;
        std::function<int()> read;
        int expected;
    } cases[] = {
        {"LastCity", 99, [] { return GameProgress::GetLastCity(); }, 0},
        {"LastCity", -7, [] { return GameProgress::GetLastCity(); }, 0},
        {"CurrentScene", INT_MIN, [] { return GameProgress::CurrentFinishedOnScene(); },
         0},  // the failsafe's
        {"CurrentScene", INT_MAX, [] { return GameProgress::CurrentFinishedOnScene(); }, 1000},
        {"PrestigeLevelKey0", -3, [] { return GameProgress::GetPrestigeLevel(0); }, 0},
        {"PrestigeLevelKey0", INT_MAX, [] { return GameProgress::GetPrestigeLevel(0); }, 3},
        {"WaitressLvl0", INT_MAX, [] { return GameProgress::GetWaitressLvl(0); },
         GameProgress::MaxStoredLevel},
        {"SeatsLvl0", -1, [] { return GameProgress::GetSeatsLvl(0); }, 0},
        {"CafeExperienceKey0", INT_MAX, [] { return GameProgress::GetCafeExperience(0); }, INT_MAX / 8},
        {"NewMoneyAmounts0", -50, [] { return GameProgress::GetMoneyAmounts(0); }, 0},
        {"RewardCurrencyToClaim", 99, [] { return static_cast<int>(GameProgress::GetRewardCurrency()); }, 7},
        {"PushesCount", INT_MAX, [] { return static_cast<int>(GameProgress::GetPushesIds().size()); },
         100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        log_.clear();
        PlayerPrefs::SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(c.read(), c.expected);
        int warnings = 0;
        for (const auto& line : log_)
            warnings += line.find("stored " + std::string(c.key)) != std::string::npos;
        EXPECT_EQ(warnings, 1);
        PlayerPrefs::DeleteKey(c.key);
    }
    PlayerPrefs::SetFloat("CafeFameKey", -1e30f);
    EXPECT_EQ(GameProgress::GetCafeFame(), 0);
}

TEST_F(CrashSafetyTest, ACafeWithAnEditedSaveStartsAndPlays) {
    PlayerPrefs::SetInt("LastCity", 99);
    PlayerPrefs::SetInt("CurrentScene", INT_MIN);
    PlayerPrefs::SetInt("PrestigeLevelKey0", INT_MAX);
    PlayerPrefs::SetInt("WaitressLvl0", INT_MAX);
    PlayerPrefs::SetInt("GeneratorLvl0", INT_MAX);
    PlayerPrefs::SetInt("TapBoostLvl0", INT_MAX);
    PlayerPrefs::SetInt("SeatsLvl0", INT_MAX);
    LoadCafe();
    Settle();
    Play(30 * 60);
    ASSERT_NE(gm(), nullptr);
    EXPECT_GT(gm()->CustomersServed(), 0);
}

// Remote values that cannot be used: the café falls back or clamps, and plays.
TEST_F(CrashSafetyTest, RemoteValuesThatCannotBeUsedFallBackOrAreClamped) {
    struct Case {
        const char* key;
        ConfigValue value;
        const char* logged;  // null: nothing to report, the value is clamped where it is used
    } cases[] = {
        {"WorldOrder", ConfigValue{std::string("[[[[")}, "WorldOrder could not be read"},
        {"IdleEarnGemMultiplyValue", ConfigValue{1e300}, nullptr},
        {"IdleEarnGemMultiplyPrice", ConfigValue{-1e300}, nullptr},
        {"IdleEarnGemMultiplyValue", ConfigValue{std::string("nan")}, nullptr},
    };
    const std::string firstTown = [this] {
        LoadCafe();
        return gm()->WorldsManager()->GetWorld(-1)->WorldName();
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.StringValue());
        CloudServicesManager::SetActiveValue(c.key, c.value);
        GameProgress::SaveTimeStampForCafeExit(engine::DateTimeNow() - TimeSpan::FromMinutes(30));
        log_.clear();
        LoadCafe();
        Frames(1);
        if (c.logged) {
            EXPECT_TRUE(LogHas(c.logged));
        }
        EXPECT_EQ(gm()->WorldsManager()->GetWorld(-1)->WorldName(), firstTown);
        ASSERT_TRUE(popupOpen());
        gm()->AddGems(5);
        gm()->IdleMoneyPopup_->Evt_ClaimForGems();
        gm()->IdleMoneyPopup_->Close();
        EXPECT_GE(gm()->GetMoney(), 0);
        EXPECT_GE(gm()->GemsAmount(), 0);
        Play(60);
        CloudServicesManager::SetActiveValue(c.key, CloudServicesManager::Defaults().at(c.key));
        clock_->Advance(TimeSpan::FromHours(1));
    }
}

}  // namespace
