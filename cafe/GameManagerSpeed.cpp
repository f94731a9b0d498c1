#include "cafe/GameManager.h"
#include "cafe/SpawnerScript.h"
#include "engine/core/Time.h"

namespace Hollowbean {

float GameManager::FloorDeltaTime() {
    const GameManager* gm = Instance();
    return engine::Time::deltaTime() / (gm ? gm->TimeModifier() : 1.0f);
}

void GameManager::AddTimeBoost(float multiplier) {
    timeMultiplier_ += multiplier;
    if (timeMultiplier_ > 0.01f) {
        slowDown_ = false;
        timeModifier_ = 1 / timeMultiplier_;
    } else {
        slowDown_ = true;
    }
}

void GameManager::SlowDownAfterTapping() {
    // A time boost still running keeps the floor at its speed; only with none left does it ease back.
    if (timeMultiplier_ <= 0.01f) slowDown_ = true;
}

void GameManager::BoostProgress(float customerProgress) {
    if (SpawnerScript* spawner = CurrentSpawner()) spawner->BoostProgress(customerProgress);
}

void GameManager::BoostTime(float customerTime) {
    if (SpawnerScript* spawner = CurrentSpawner()) spawner->BoostTime(customerTime);
}

}  // namespace Hollowbean
