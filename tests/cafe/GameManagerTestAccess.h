#pragma once
#include "cafe/CoffeeShop.h"
#include "cafe/GameManager.h"
#include "engine/core/Time.h"

namespace Hollowbean {
// The game manager's private state that tests set directly. One definition for every test file.
class GameManagerTestAccess {
  public:
    static void SetTimeModifier(GameManager* gm, float value) { gm->timeModifier_ = value; }
    static void SetIdleMoney(GameManager* gm, int value) { gm->idleMoneyEarned_ = value; }
    // Ends the start-up seating at once: normal speed and walking times.
    static void EndSeating(GameManager* gm) {
        engine::Time::set_timeScale(1);
        gm->setCustomersOnSeet_ = false;
        const CoffeeShop* shop = gm->CurrentCoffeeShop();
        gm->SetCustomerWalkingTime(shop ? shop->CustomerDuration() : 5.0f);
    }
    static void SetLevelCounts(GameManager* gm, int seats, int tapBoosts) {
        gm->seatsUpgradesLength_ = seats;
        gm->tapBoostsUpgradesLength_ = tapBoosts;
    }
};
}  // namespace Hollowbean
