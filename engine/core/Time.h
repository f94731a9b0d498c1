#pragma once
#include <cstdint>

namespace engine {

// The frame clock as the game sees it. Scaled ("game") time follows timeScale; unscaled does not.
struct TimeState {
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start, as the frame clock counted them
    double fixedTime = 0;     // scaled time of the last fixed step
    float deltaTime = 0;      // scaled length of this frame, capped by maximumDeltaTime
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long frame or a resume never moves game time further
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

// Static view of the current engine's clock, with the names the game uses.
class Time {
  public:
    static float deltaTime();  // the fixed step's length while a fixed step runs
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void set_timeScale(float scale);
    static float fixedDeltaTime();
    static void set_fixedDeltaTime(float step);
    static float maximumDeltaTime();
    static uint64_t frameCount();
};

}  // namespace engine
