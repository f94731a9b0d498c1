#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Timed fades and scales as routines: start one on a component with StartCoroutine. The first value
// is set at once; then one step a frame by game (or real) seconds, shaped by `ease` over 0..1, and
// the last step lands exactly on the end value. A target that goes away ends the tween.
namespace Tween {

struct Options {
    AnimationCurve ease = AnimationCurve::Linear(0, 0, 1, 1);
    bool realtime = false;  // real seconds instead of game seconds
    float delay = 0;        // seconds before the first value is set; 0 waits nothing
};

// Drives any value: `apply` gets from..to, and returns false when its target is gone.
Routine Float(std::function<bool(float)> apply, float from, float to, float duration, Options options = {});
Routine Fade(Handle<SpriteRenderer> target, float fromAlpha, float toAlpha, float duration,
             Options options = {});
Routine Fade(Handle<TextLabel> target, float fromAlpha, float toAlpha, float duration, Options options = {});
Routine Scale(Handle<GameObject> target, glm::vec3 from, glm::vec3 to, float duration, Options options = {});

}  // namespace Tween
}  // namespace engine
