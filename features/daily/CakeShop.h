#pragma once
#include <string>

#include "engine/core/Descriptor.h"
#include "engine/core/EventList.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"

namespace engine {
class Animator;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

// The cake shop beside the café: every town owns one. Once a day (24 h after the last pickup, tested
// every 5 s) a pile of gems waits above it with a sparkle until the player taps the building.
// Prizes do not pile up: a week away still yields one.
class CakeShop : public engine::Component {
    ENGINE_COMPONENT(CakeShop)
  public:
    engine::Handle<engine::Animator>
        GemsAnimator_;  // float "amount", trigger "Happy"; its sprites are the gems
    engine::Handle<engine::TextLabel> GemsValue_;
    engine::Handle<engine::Animator> CakeShopAnimator_;  // trigger "Happy"
    engine::Handle<engine::SpriteRenderer> CakeShop_;
    std::string CakeShopEnabledTexture_;
    engine::Handle<engine::SpriteRenderer> CakeGuy_;
    std::string CakeGuyModelEnabledTexture_;
    engine::Handle<engine::GameObject> VipEffect_;  // a particle effect, shown while gems wait
    engine::EventList OnMoneyClaimed;

    engine::DateTime startTime;
    engine::TimeSpan oneDay = engine::TimeSpan::FromParts(1, 0, 0, 0);
    engine::TimeSpan currentSpanTime;

    static CakeShop* Instance();
    static bool& IsPrizeWating();

    bool TimeToPrizePased() const { return timeToPrizePased_; }
    void set_TimeToPrizePased(bool v) { timeToPrizePased_ = v; }
    engine::TimeSpan CurrentSpanTime() const { return currentSpanTime; }
    int gemsAmount() const { return gemsAmount_; }

    void Awake() override;

    void CalculateTimeForPrize();
    void SetTextureCakeShop();
    void AddGems(int amount);
    // False and nothing when no gems wait.
    bool PickupMoney();
    void HideShowGems(bool state);
    engine::Routine AnimateGems(std::string AnimationName, float delay);
    engine::Routine WaitForPrize();

  private:
    int gemsAmount_ = 0;
    bool timeToPrizePased_ = false;
    engine::RoutineHandle waitForPrize_;
};
