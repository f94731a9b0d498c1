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

// The coffee-to-go stand beside the café, bought once per town with gems. An owned stand pays money
// and likes once a day (24 h after the last pickup, tested every 5 s); the money waits above it with
// a particle effect until the player taps it. Prizes do not pile up.
class CoffeeToGo : public engine::Component {
    ENGINE_COMPONENT(CoffeeToGo)
  public:
    engine::Handle<engine::Animator> MoneyAnimator_;  // float "amount", trigger "Happy"
    engine::Handle<engine::Animator> Animator_;       // trigger "Happy"
    engine::Handle<engine::GameObject> Particles_;
    engine::Handle<engine::TextLabel> MoneyValue_;
    engine::Handle<engine::SpriteRenderer> CTGModel_;
    std::string CTGColorized_;
    std::string CTGShadowed_;
    engine::Handle<engine::SpriteRenderer> CTGCupModel_;
    std::string CTGCupColorized_;
    std::string CTGCupShadowed_;
    engine::EventList OnMoneyClaimed;

    engine::DateTime startTime;
    engine::TimeSpan currentTime;
    engine::TimeSpan oneDay = engine::TimeSpan::FromParts(1, 0, 0, 0);

    static CoffeeToGo* Instance();
    static bool& IsPrizeWating();

    bool IsDayPassed() const { return isDayPassed_; }
    void set_IsDayPassed(bool v) { isDayPassed_ = v; }
    int moneyAmount() const { return moneyAmount_; }

    void Awake() override;
    void Start() override { CalculateTimeForPrize(); }

    void CalculateTimeForPrize();
    void SetTexturesCTG();
    void AddMoney(int amount);
    void ShowParticles();
    // False and nothing when no money waits.
    bool PickupMoney();
    void PickupMoneyInstantly();
    engine::Routine LikeFlyDelay(int amountOfLikes);
    engine::Routine CheckEveryFiveSeconds();

  private:
    int moneyAmount_ = 0;
    bool isDayPassed_ = false;
    engine::RoutineHandle check_;
};
