/*
 * Decides when the daily gift is due and keeps that in the store. Awake loads the dates, Start the
 * time of the next gift, and a coroutine then runs SetTimeCheck, which opens the screen, starts a
 * countdown or records the first day. The countdown ends in ActivateButton, which sets the ready
 * flag; ButtonClick takes a claim, clears the flag, moves the row and counts again.
 * SetNextGiftTime has to come before ButtonClick when the old time has passed, or the new
 * countdown ends at once.
 */
#include "features/daily/DailyRewardTimeControll.h"

#include <algorithm>
#include <tuple>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "features/daily/CountdownText.h"
#include "features/daily/DailyGift.h"
#include "foundation/PopUpManager.h"
#include "shell/MenuHud.h"

namespace Hollowbean {

ENGINE_DESCRIBE(DailyRewardTimeControll, engine::Component, ENGINE_FIELD(TimetoOpenRewardText_),
                ENGINE_FIELD(TimerBar_), ENGINE_FIELD(DailyReward_), ENGINE_METHOD(SetTimeCheck),
                ENGINE_METHOD(ActivateButton), ENGINE_METHOD(RewardIsReady))

using engine::PlayerPrefs;

namespace {
void RefreshMenuBadge() {
    if (RightPanel* panel = RightPanel::Instance()) panel->SetMenuNotificationsCount();
}
bool OnboardingDone() {
    return GameProgress::IsTutorialFinished();
}
}  // namespace

void DailyRewardTimeControll::Awake() {
    // The coroutine waits a frame before it checks, so the fields read below are filled by then.
    StartCoroutine(WaitForGameManager());
    rewardOpenDay = PlayerPrefs::GetInt("RewardOpenDay");
    rewardOpenMonth = PlayerPrefs::GetInt("RewardOpenMonth");
    rewardOpenYear = PlayerPrefs::GetInt("RewardOpenYear");
    firstDay = PlayerPrefs::GetInt("FirstDay");
    firstMonth = PlayerPrefs::GetInt("FirstMonth");
    firstYear = PlayerPrefs::GetInt("FirstYear");
    // Today's date is taken once here; SetTimeCheck compares calendar days with it but reads the
    // current time afresh.
    const engine::DateTime now = engine::DateTimeNow();
    dayNow = now.Day();
    monthNow = now.Month();
    yearNow = now.Year();
}

void DailyRewardTimeControll::Start() {
    GetNextGift = GetTimeStampForNextDailyGift();
}

engine::Routine DailyRewardTimeControll::WaitForGameManager() {
    // The check reads the next-gift time taken on the first frame.
    co_await engine::NextFrame();
    co_await engine::WaitUntil([] { return GameManager::Instance() != nullptr; });
    SetTimeCheck();
}

engine::DateTime DailyRewardTimeControll::GetTimeStampForNextDailyGift() {
    const std::string text = PlayerPrefs::GetString(DateTimeNextDailyGift);
    return text.empty() ? GameProgress::DEFAULT_DATE : engine::DateTime::FromBinaryText(text);
}

void DailyRewardTimeControll::SaveTimeStampForNextDailyGift(engine::DateTime timeStamp) {
    PlayerPrefs::SetString(DateTimeNextDailyGift, timeStamp.ToBinaryText());
    PlayerPrefs::Save();
}

// The upper limit is 8784 hours, a leap year; 0 makes the next gift due as soon as it is set.
int DailyRewardTimeControll::HoursToNextGift() {
    // A negative or a huge remote value must neither loop the gift nor push it out of the calendar.
    return std::clamp(daily::RemoteInt("HoursToNextDailyGift"), 0, 24 * 366);
}

void DailyRewardTimeControll::SetTimeCheck() {
    const bool ready = PlayerPrefs::GetInt("RewardReadyToOpen") != 0;
    const engine::DateTime now = engine::DateTimeNow();
    // Year first, so the tuples compare as dates: (2024, 1, 1) is later than (2023, 12, 31).
    const auto today = std::tuple(yearNow, monthNow, dayNow);
    // A gift already due stays due across restarts until ButtonClick clears the flag; during the
    // tutorial it waits without a screen.
    if (ready) {
        if (OnboardingDone()) PopUpManager::Open(PopUpManager::PopUpType::dailyReward);
        return;
    }
    if (rewardOpenDay != 0) {
        auto claimed = std::tuple(rewardOpenYear, rewardOpenMonth, rewardOpenDay);
        // A clock set back after a claim: neither the claim date nor the next gift may lie further
        // ahead than one wait from now, or no gift would come for the whole skew.
        if (claimed > today) {
            PlayerPrefs::SetInt("RewardOpenDay", dayNow);
            PlayerPrefs::SetInt("RewardOpenMonth", monthNow);
            PlayerPrefs::SetInt("RewardOpenYear", yearNow);
            std::tie(rewardOpenYear, rewardOpenMonth, rewardOpenDay) = today;
            claimed = today;
        }
        const engine::DateTime latest = now.AddHours(HoursToNextGift());
        // With a 24-hour wait and a clock set back three days, a next gift stored 96 hours ahead
        // is pulled in to 24.
        if (GetNextGift > latest) {
            GetNextGift = latest;
            SaveTimeStampForNextDailyGift(GetNextGift);
        }
        // A gift claimed today gets a countdown; if its time has passed already, the countdown's
        // loop is skipped and ActivateButton runs directly.
        if (today <= claimed) {
            if (OnboardingDone()) StartCountdown();
        } else if (now > GetNextGift) {
            PlayerPrefs::SetInt("RewardReadyToOpen", 1);
            RefreshMenuBadge();
            PopUpManager::Open(PopUpManager::PopUpType::dailyReward);
        }
        return;
    }
    // No claim so far, but a first day is known. A zero next-gift time is filled in by the
    // countdown.
    if (firstDay != 0 || firstMonth != 0 || firstYear != 0) {
        if (now > GetNextGift && OnboardingDone()) {
            PlayerPrefs::SetInt("RewardReadyToOpen", 1);
            RefreshMenuBadge();
            PopUpManager::Open(PopUpManager::PopUpType::dailyReward);
        } else {
            StartCountdown();
        }
        return;
    }
    // The first run just notes the date. The loaded fields stay 0, so the branch above opens after
    // a later Awake has read these keys.
    PlayerPrefs::SetInt("FirstDay", dayNow);
    PlayerPrefs::SetInt("FirstMonth", monthNow);
    PlayerPrefs::SetInt("FirstYear", yearNow);
}

void DailyRewardTimeControll::StartCountdown() {
    StartCoroutine(CalculateTimeToReward());
}

engine::Routine DailyRewardTimeControll::CalculateTimeToReward() {
    if (GetNextGift.IsZero()) SetNextGiftTime();
    // A copy, so changing GetNextGift during the wait does not move a countdown already running.
    const engine::DateTime end = GetNextGift;
    std::string remaining = daily::CountdownText(end - engine::DateTimeNow());
    if (engine::GameObject* bar = TimerBar_.get()) bar->SetActive(true);
    while (end > engine::DateTimeNow()) {
        if (engine::ui::Text* text = TimetoOpenRewardText_.get()) text->text = remaining;
        remaining = daily::CountdownText(end - engine::DateTimeNow());
        co_await engine::WaitForSeconds(1);
    }
    ActivateButton();
}

void DailyRewardTimeControll::SetNextGiftTime() {
    GetNextGift = engine::DateTimeNow().AddHours(HoursToNextGift());
    SaveTimeStampForNextDailyGift(GetNextGift);
}

void DailyRewardTimeControll::ActivateButton() {
    PlayerPrefs::SetInt("RewardReadyToOpen", 1);
    RefreshMenuBadge();
    RewardIsReady();
    engine::GameObject* row = DailyReward_.get();
    // A row on screen is updated in place. Otherwise the popup opens, except on the map, where the
    // set flag leaves it to the next SetTimeCheck.
    if (row && row->activeInHierarchy()) {
        if (auto* gift = gameObject()->GetComponent<DailyGift>()) gift->ActivateDailyReward();
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (!(gm && gm->IsMap())) PopUpManager::Open(PopUpManager::PopUpType::dailyReward);
}

void DailyRewardTimeControll::RewardIsReady() {
    if (engine::GameObject* bar = TimerBar_.get()) bar->SetActive(false);
}

void DailyRewardTimeControll::ButtonClick() {
    const engine::DateTime now = engine::DateTimeNow();
    PlayerPrefs::SetInt("RewardOpenDay", now.Day());
    PlayerPrefs::SetInt("RewardOpenMonth", now.Month());
    PlayerPrefs::SetInt("RewardOpenYear", now.Year());
    rewardOpenDay = now.Day();
    rewardOpenMonth = now.Month();
    rewardOpenYear = now.Year();
    PlayerPrefs::SetInt("RewardReadyToOpen", 0);
    // From 6 the count becomes 7 and 0 is stored, which starts the row again; dayPassed_ itself
    // keeps the 7.
    dayPassed_ = PlayerPrefs::GetInt("DayPassed") + 1;
    PlayerPrefs::SetInt("DayPassed", dayPassed_ >= 7 ? 0 : dayPassed_);
    StartCountdown();
}

}  // namespace Hollowbean
