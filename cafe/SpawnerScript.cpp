/*
 * Floor time is summed into a timer; once it reaches the current interval, one customer is
 * requested and both timer and interval are renewed.
 */
#include "cafe/SpawnerScript.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/platform/Random.h"

ENGINE_DESCRIBE(SpawnerScript, engine::Component, ENGINE_FIELD(timeToNextSpawn_), ENGINE_FIELD(spawnTimer_),
                ENGINE_FIELD(RandomMin_), ENGINE_FIELD(RandomMax_), ENGINE_FIELD(isRandomOn),
                ENGINE_FIELD(timeToNextSpawnUserControlled))

float SpawnerScript::NextInterval() const {
    return isRandomOn ? engine::Random::Shared().Range(RandomMin_, RandomMax_)
                      : timeToNextSpawnUserControlled;
}

void SpawnerScript::Start() {
    // In fixed mode the stored interval stands until the first spawn, so a stored 0 spawns on the
    // first Update.
    if (isRandomOn) timeToNextSpawn_ = NextInterval();
}

void SpawnerScript::Update() {
    spawnTimer_ += Hollowbean::GameManager::FloorDeltaTime();
    if (spawnTimer_ >= timeToNextSpawn_) SpawnNextObject();
}

void SpawnerScript::SpawnNextObject() {
    if (Hollowbean::GameManager* gm = Hollowbean::GameManager::Instance()) gm->SpawnNewCustomer();
    timeToNextSpawn_ = NextInterval();
    // The excess is dropped: 7 s against an interval of 3 gives one attempt, not two.
    spawnTimer_ = 0;
}

void SpawnerScript::ChangeSpawnRateMax(float fValue) {
    // The maximum stops at the minimum: with a range of 2 to 5, taking off 1 gives 4, but taking
    // off 4 gives 2.
    RandomMax_ = RandomMax_ - fValue < RandomMin_ ? RandomMin_ : RandomMax_ - fValue;
    Hollowbean::GameProgress::SetCustomerSpawnRate(RandomMax_);
}
