/*
 * Boosts only add to the timer, so the customer they hasten comes from the next Update and not
 * from inside the boost call.
 */
#pragma once
#include "engine/core/Descriptor.h"

// Times the arrival of customers: one attempt per interval of floor time.
class SpawnerScript : public engine::Component {
    ENGINE_COMPONENT(SpawnerScript)
  public:
    float timeToNextSpawn_ = 0;
    float spawnTimer_ = 0;
    float RandomMin_ = 0;
    float RandomMax_ = 0;
    bool isRandomOn = true;
    float timeToNextSpawnUserControlled = 3;

    void ChangeSpawnRateMax(float fValue);
    // The argument is a share of the current interval: 0.5 of 4 s adds 2 s.
    void BoostProgress(float progress) { spawnTimer_ += timeToNextSpawn_ * progress; }
    void BoostTime(float time) { spawnTimer_ += time; }

    void Start() override;
    void Update() override;

  private:
    void SpawnNextObject();
    float NextInterval() const;
};
