// The daily gift on the shipped café scene, on a stepped device clock.
#include <cstdlib>

#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SceneRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "features/boosts/BoostController.h"
#include "features/daily/DailyGift.h"
#include "features/daily/DailyGiftButton.h"
#include "features/daily/DailyRewardTimeControll.h"
#include "foundation/PopUpManager.h"
#include "tests/cafe/CafeFixture.h"

using namespace Hollowbean;
using engine::DateTime;
using engine::PlayerPrefs;
using engine::TimeSpan;
using PopUpType = PopUpManager::PopUpType;

namespace {

constexpr TimeSpan kDay = TimeSpan::FromParts(1, 0, 0, 0);

class DailyGiftTest : public CafeTest {
  protected:
    void StartCafe(bool onboardingDone = true) {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(onboardingDone);
        LoadCafe();
        Frames(3);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60)); }
    DailyGift* Gift() const {
        return dynamic_cast<DailyGift*>(PopUpManager::GetPopUpWidget(PopUpType::dailyReward));
    }
    static int Gems() { return static_cast<int>(GameProgress::GemsEarned()); }
    static int Day() { return PlayerPrefs::GetInt("DayPassed"); }
    static bool Ready() { return PlayerPrefs::GetInt("RewardReadyToOpen") != 0; }
    // A scene start that finds the gift due: the row shows, today's tile opens and claims itself.
    void ClaimAtSceneStart() {
        StartCafe();
        ASSERT_TRUE(PopUpManager::IsPopUpOpened(PopUpType::dailyReward));
        Seconds(10);  // curtain, the automatic claim, and the close 2 s later
        ASSERT_FALSE(Ready());
        EXPECT_FALSE(PopUpManager::IsPopUpOpened(PopUpType::dailyReward));
    }
};

TEST_F(DailyGiftTest, TheShippedRowHasSevenGiftsAnIconPerKindAndACurtainPerDay) {
    StartCafe();
    DailyGift* gift = Gift();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->Gifts_.size(), 7u);
    EXPECT_GE(gift->GiftImage_.size(), 7u) << "six kinds and the last gift's own";
    for (auto* tmpl : {gift->GiftsTemplate_.get(), gift->GiftsTemplate2_.get()}) {
        ASSERT_NE(tmpl, nullptr);
        EXPECT_EQ(tmpl->GetComponent<DailyGiftButton>()->DayNotReadySprite_.size(), 7u);
    }
}

// First run stores only the first date; the next start finds the first gift due and the row moves on
// one gift a claim, wraps after the seventh, and a missed day skips nothing.
TEST_F(DailyGiftTest, TheRowMovesOneGiftAClaimThroughSevenDaysAndWraps) {
    StartCafe();
    EXPECT_NE(PlayerPrefs::GetInt("FirstDay"), 0);
    EXPECT_FALSE(PopUpManager::IsPopUpOpened(PopUpType::dailyReward));

    struct Step {
        TimeSpan later;  // since the last scene start
        int dayAfter;
        int gems;  // granted by the claim
        int boostsStarted;
    };
    // Row: 10 gems, 5000 money, time boost, 5 gems + 10000 money, VIP boost, profit boost, 50 gems.
    const Step steps[] = {{TimeSpan(), 1, 10, 0}, {kDay, 2, 0, 0}, {kDay, 3, 0, 1},
                          {kDay, 4, 5, 0},        {kDay, 5, 0, 1}, {kDay + kDay + kDay, 6, 0, 1},
                          {kDay, 0, 50, 0},       {kDay, 1, 10, 0}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("claim " + std::to_string(i + 1));
        clock_->Advance(steps[i].later + TimeSpan::FromParts(0, 0, 1, 0));
        const int gems = Gems();
        ClaimAtSceneStart();
        EXPECT_EQ(Day(), steps[i].dayAfter);
        EXPECT_EQ(Gems() - gems, steps[i].gems);
        if (auto* boosts = BoostController::Instance()) {
            EXPECT_EQ(boosts->boostsStarted(), steps[i].boostsStarted);
        }
        EXPECT_EQ(DailyRewardTimeControll::GetTimeStampForNextDailyGift(), engine::DateTimeNow() + kDay);
    }
}

// On day 3 two tiles are claimed, the third opens and the rest stay wrapped. CAFE_SHOT_DIR keeps
// the picture.
TEST_F(DailyGiftTest, OnTheThirdDayTwoTilesAreClaimedAndTheThirdOpens) {
    engine::RenderResources resources;
    engine::HeadlessRenderBackend backend(resources, {{360, 640}, engine::CanvasFit::MatchHeight});
    engine::SceneRenderer renderer(*engine_, resources, backend);
    PlayerPrefs::SetInt("DayPassed", 2);
    PlayerPrefs::SetInt("FirstDay", 1);
    StartCafe();
    ASSERT_TRUE(PopUpManager::IsPopUpOpened(PopUpType::dailyReward));
    Seconds(1.5f);
    for (int id = 0; id < 7; ++id) {
        DailyGiftButton* tile = Gift()->Tile(id);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->CollectedImage_->activeSelf(), id < 2) << id;
        EXPECT_EQ(tile->DayNotReadyObject_->activeSelf(), id >= 2) << id;
    }
    EXPECT_TRUE(Gift()->ClaimButton_->activeSelf());
    if (const char* dir = std::getenv("CAFE_SHOT_DIR"))
        backend.SaveScreenshot(std::string(dir) + "/daily_gift_day3.png", {1440, 2560});
}

TEST_F(DailyGiftTest, AGiftIsDueOnlyOnALaterDayOnceTheWaitIsOver) {
    // A claim at 20:00; back at 10:00 the next day the date is later but the wait is not over.
    clock_->Set(DateTime::FromParts(2026, 3, 2, 20, 0, 0, engine::DateTimeKind::Utc));
    StartCafe();
    clock_->Advance(TimeSpan::FromParts(0, 0, 1, 0));
    ClaimAtSceneStart();
    clock_->Set(DateTime::FromParts(2026, 3, 3, 10, 0, 0, engine::DateTimeKind::Utc));
    StartCafe();
    EXPECT_FALSE(PopUpManager::IsPopUpOpened(PopUpType::dailyReward));
    EXPECT_FALSE(Ready());
    // 23:59:59 after the claim nothing is due; at 24:00:00 the countdown of a started scene makes it so.
    clock_->Set(DateTime::FromParts(2026, 3, 3, 20, 0, 59, engine::DateTimeKind::Utc));
    StartCafe();
    EXPECT_FALSE(Ready());
    PopUpManager::Open(PopUpType::dailyReward);
    Seconds(1.5f);
    EXPECT_EQ(cafe_test::TextAt("Screens/PopUps/DailyReward/Section/Window/Timer/Text")->text, "00:00:01");
    clock_->AdvanceSeconds(1);
    Seconds(1.5f);
    EXPECT_TRUE(Ready());
}

// A claim made with the clock a week ahead, then the clock put back: the next gift comes one wait
// after now, not after the week.
TEST_F(DailyGiftTest, AClockMovedForwardThenBackWaitsOneDayNotTheSkew) {
    StartCafe();
    clock_->Advance(TimeSpan::FromParts(7, 0, 0, 0));
    ClaimAtSceneStart();
    clock_->Advance(-TimeSpan::FromParts(7, 0, 0, 0));
    StartCafe();
    EXPECT_EQ(DailyRewardTimeControll::GetTimeStampForNextDailyGift(), engine::DateTimeNow() + kDay);
    clock_->Advance(kDay + TimeSpan::FromParts(0, 0, 1, 0));
    const int day = Day();
    ClaimAtSceneStart();
    EXPECT_EQ(Day(), day + 1) << "one gift, not two";
}

TEST_F(DailyGiftTest, TheClaimClosesOnlyTheGiftsOwnScreen) {
    StartCafe();
    clock_->Advance(kDay);
    StartCafe();
    ASSERT_TRUE(PopUpManager::IsPopUpOpened(PopUpType::dailyReward));
    Seconds(6.5f);  // claimed by itself, the close waits 2 s
    ASSERT_FALSE(Ready());
    PopUpManager::CloseAll();
    PopUpManager::Open(PopUpType::settings);
    Seconds(3);
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(PopUpType::settings));
}

}  // namespace
