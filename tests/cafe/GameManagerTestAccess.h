#pragma once
#include "cafe/GameManager.h"

namespace Hollowbean {
// The game manager's private state that tests set directly. One definition for every test file.
class GameManagerTestAccess {
  public:
    static void SetTimeModifier(GameManager* gm, float value) { gm->timeModifier_ = value; }
    static void SetIdleMoney(GameManager* gm, int value) { gm->idleMoneyEarned_ = value; }
    static void SetLevelCounts(GameManager* gm, int seats, int tapBoosts) {
        gm->seatsUpgradesLength_ = seats;
        gm->tapBoostsUpgradesLength_ = tapBoosts;
    }
};
}  // namespace Hollowbean
