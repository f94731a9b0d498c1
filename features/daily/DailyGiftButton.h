#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Descriptor.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Hollowbean {

// One tile of the daily gift's row: a curtain until claimed, opened on the day it is due.
class DailyGiftButton : public engine::Component {
    ENGINE_COMPONENT(DailyGiftButton)
  public:
    engine::Handle<engine::ui::Button> DayButton_;
    engine::Handle<engine::GameObject> DayNotReadyObject_;  // an image and an opening animation
    engine::Handle<engine::GameObject> Glow_;
    engine::Handle<engine::ui::Image> DayBg_;
    std::vector<std::string> DayNotReadySprite_;  // curtain by row position
    engine::Handle<engine::GameObject> CollectedImage_;
    std::string Day7NormalBg_;
    std::string RewardClaimedSprite_;
    std::string RewardClaimedBg_;
    engine::Color RewardClaimedOutlineColor_;
    engine::Handle<engine::ui::Image> GiftIcon_;
    engine::Handle<engine::ui::Text> DayText_;
    engine::Handle<engine::ui::Text> Amount_;
    engine::Handle<engine::ui::Text> Amount2_;

    int GiftType() const { return giftType_; }
    void set_GiftType(int v) { giftType_ = v; }

    void SetValues(const std::string& GiftIcon, int DayText, const std::string& Amount, int RewardDayNumber,
                   int RewardType, const std::string& Amount2 = "");
    void SetActiveReward();
    void SetClaimed();

  private:
    engine::Routine RevealAfterCurtain();
    int giftType_ = 0;
};

}  // namespace Hollowbean
