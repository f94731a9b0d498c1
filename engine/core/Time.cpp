/*
 * Static accessors to the clock held by the current engine, which is looked up again on each call.
 * While a fixed step runs, scaled time and delta come from the fixed-step values, so game code
 * reads the same names in both kinds of update.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState& T() {
    return Engine::Current().time();
}
}  // namespace

float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
double Time::timeAsDouble() {
    return T().inFixedStep ? T().fixedTime : T().time;
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().unscaledTime);
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::set_timeScale(float scale) {
    // Negated so that NaN is refused along with negatives; the old scale then stays. 0 is
    // accepted.
    if (!(scale >= 0)) {
        Log::Error("timeScale must be 0 or more");
        return;
    }
    T().timeScale = scale;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::set_fixedDeltaTime(float step) {
    if (!(step > 0)) {
        Log::Error("fixedDeltaTime must be above 0");
        return;
    }
    T().fixedDeltaTime = step;
}
float Time::maximumDeltaTime() {
    return T().maximumDeltaTime;
}
uint64_t Time::frameCount() {
    return T().frameCount;
}

}  // namespace engine
