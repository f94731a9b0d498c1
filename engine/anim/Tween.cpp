/*
 * Runs timed value changes as coroutines. Float does all the timing, and the fades and Scale only
 * hand it a function that writes to their target and returns false once the target is gone, which
 * ends the routine.
 */
#include "engine/anim/Tween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine::Tween {

// The arguments are taken by value so that they live in the coroutine's frame across every wait.
Routine Float(std::function<bool(float)> apply, float from, float to, float duration, Options options) {
    if (options.delay != 0) {
        if (options.realtime)
            co_await WaitForSecondsRealtime(options.delay);
        else
            co_await WaitForSeconds(options.delay);
    }
    float t = 0;
    if (!apply(from + (to - from) * options.ease.Evaluate(0))) co_return;
    // With a duration of 0 or less the loop is skipped, and the start and end values are applied
    // in the same step.
    while (t < duration) {
        co_await NextFrame();
        t += options.realtime ? Time::unscaledDeltaTime() : Time::deltaTime();
        const float p = duration > 0 ? std::min(t / duration, 1.0f) : 1.0f;
        // Leaves the last value to the final apply, so the tween ends on `to` even if the ease
        // curve does not end at 1.
        if (p >= 1) break;
        if (!apply(from + (to - from) * options.ease.Evaluate(p))) co_return;
    }
    apply(to);
}

namespace {
// Anything with a `color` whose alpha fades; the fade ends when the target goes.
template <class T>
Routine FadeColorAlpha(Handle<T> target, float fromAlpha, float toAlpha, float duration, Options options) {
    return Float(
        [target](float a) {
            // Checked at each step, as the target can be destroyed between frames.
            if (!target) return false;
            target->color.a = a;
            return true;
        },
        fromAlpha, toAlpha, duration, std::move(options));
}
}  // namespace

Routine Fade(Handle<SpriteRenderer> target, float fromAlpha, float toAlpha, float duration, Options options) {
    return FadeColorAlpha(target, fromAlpha, toAlpha, duration, std::move(options));
}

Routine Fade(Handle<TextLabel> target, float fromAlpha, float toAlpha, float duration, Options options) {
    return FadeColorAlpha(target, fromAlpha, toAlpha, duration, std::move(options));
}

Routine Scale(Handle<GameObject> target, glm::vec3 from, glm::vec3 to, float duration, Options options) {
    return Float(
        [target, from, to](float k) {
            if (!target) return false;
            // `k` is the eased 0..1 value, so an ease that goes above 1 scales past `to` for a
            // while.
            target->transform().set_localScale(from + (to - from) * k);
            return true;
        },
        0, 1, duration, std::move(options));
}

}  // namespace engine::Tween
