#pragma once
#include <string>

#include "engine/core/Descriptor.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"

namespace engine::ui {
class Text;
}

namespace Hollowbean {

// When the daily gift is due: the claim date, the first-seen date, the time of the next gift, the
// ready flag and the row position live in the store; a countdown runs to the next gift and opens the
// gift's screen when it becomes due. Lives on the screen's root, which stays active all scene long.
class DailyRewardTimeControll : public engine::Component {
    ENGINE_COMPONENT(DailyRewardTimeControll)
  public:
    static constexpr const char* DateTimeNextDailyGift = "DateTimeNextDailyGift";

    engine::Handle<engine::ui::Text> TimetoOpenRewardText_;
    engine::Handle<engine::GameObject> TimerBar_;
    engine::Handle<engine::GameObject> DailyReward_;  // the visible row: active while it is on screen

    engine::DateTime GetNextGift;
    int rewardOpenDay = 0, rewardOpenMonth = 0, rewardOpenYear = 0;
    int firstDay = 0, firstMonth = 0, firstYear = 0;
    int dayNow = 0, monthNow = 0, yearNow = 0;

    int DayPassed() const { return dayPassed_; }
    void set_DayPassed(int v) { dayPassed_ = v; }

    void Awake() override;
    void Start() override;

    void SetTimeCheck();
    engine::Routine CalculateTimeToReward();
    void StartCountdown();
    void SetNextGiftTime();
    void ActivateButton();
    void RewardIsReady();
    void ButtonClick();

    static engine::DateTime GetTimeStampForNextDailyGift();
    static void SaveTimeStampForNextDailyGift(engine::DateTime timeStamp);
    static int HoursToNextGift();

  private:
    engine::Routine WaitForGameManager();
    int dayPassed_ = 0;
};

}  // namespace Hollowbean
