/*
 * Runs timed visual effects on texts, panels, objects and sprites, and turns numbers and time
 * spans into short display texts. Each starter hands a coroutine to the given component; the
 * coroutine holds its target through a handle and checks it again after every wait, since the
 * target may be destroyed meanwhile. Text, panel and scale effects advance one step per fixed
 * update, while sprite fades follow the engine clock once per frame. The suffix formatters share
 * one pattern formatter, which takes its separators from the current culture.
 */
#include "foundation/Extensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Culture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Korvel::Helpers {

namespace {

// Steps of a step-counted effect: time × 100 in single precision, truncated.
int StepCount(float time) {
    // A time of 0.5 gives 50 steps. Each step is one fixed update, so the real length follows the
    // fixed update rate: 50 steps last half a second when updates come every 0.01 s.
    return static_cast<int>(time * 100.0f);
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    const glm::vec3 d = target - current;
    const float length = glm::length(d);
    // The last step returns the target itself, not a sum close to it, so loops that compare
    // against the target can end. From 1 to 2 on one axis with steps of 0.3 the values are 1.3,
    // 1.6, 1.9 and 2. The test for zero length keeps the division below from 0 / 0.
    if (length <= maxDistance || length == 0) return target;
    return current + d / length * maxDistance;
}

void SetAlpha(engine::Color& c, float alpha) {
    c.a = alpha;
}

// Share of `duration` that `t` covers; a zero duration is over at once (0 / 0 would make the alpha NaN).
float Progress(float t, float duration) {
    if (duration <= 0) return 1;
    // 0.25 s of 0.5 s gives 0.5; a frame that lands past the end is held at 1.
    return std::clamp(t / duration, 0.0f, 1.0f);
}

// A custom numeric pattern: zeros are required digits, hashes optional ones, one point, and a comma
// in the integer part turns on group separators. Halves round away from zero.
std::string FormatPattern(double value, const std::string& pattern) {
    // Without a point, find returns npos and substr then takes the entire pattern as the integer
    // part.
    const size_t point = pattern.find('.');
    const std::string whole = pattern.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : pattern.substr(point + 1);
    const bool grouped = whole.find(',') != std::string::npos;
    const int minWhole = static_cast<int>(std::count(whole.begin(), whole.end(), '0'));
    const int minDecimals = static_cast<int>(std::count(fraction.begin(), fraction.end(), '0'));
    const int maxDecimals = minDecimals + static_cast<int>(std::count(fraction.begin(), fraction.end(), '#'));

    // The value is rounded once as a whole number of its smallest decimal, so a carry reaches the
    // integer part by itself: 99.999 with one decimal becomes 1000, later split into "100" and
    // "0". The sign is left out here and put back at the end.
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, maxDecimals));
    // The largest finite double has 309 digits before the point, so the buffer holds it.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", scaled);
    std::string digits = buf;
    // Pads with zeros so that at least one digit is left for the integer part: 0.05 with "0.00"
    // scales to "5", becomes "005" and splits into "0" and "05".
    if (static_cast<int>(digits.size()) <= maxDecimals)
        digits.insert(0, static_cast<size_t>(maxDecimals + 1) - digits.size(), '0');
    std::string intPart = digits.substr(0, digits.size() - static_cast<size_t>(maxDecimals));
    // Optional decimals go only while they are trailing zeros, and the required ones stay: 2.50
    // under "0.0#" ends as 2.5, and 2.00 as 2.0.
    std::string decPart = digits.substr(digits.size() - static_cast<size_t>(maxDecimals));
    while (static_cast<int>(decPart.size()) > minDecimals && decPart.back() == '0') decPart.pop_back();
    while (intPart.size() > 1 && intPart.front() == '0') intPart.erase(0, 1);
    // A pattern with no required integer digit drops a lone zero, so 0.5 under "#.##" is ".5" with
    // a point as the separator.
    if (intPart == "0" && minWhole == 0) intPart.clear();
    if (static_cast<int>(intPart.size()) < minWhole)
        intPart.insert(0, static_cast<size_t>(minWhole) - intPart.size(), '0');

    const engine::Culture& culture = engine::Culture::Current();
    std::string out;
    const int n = static_cast<int>(intPart.size());
    for (int i = 0; i < n; ++i) {
        // A separator goes in where the digits still to come are a multiple of three: for 1234567
        // that is before the 2 and before the 5.
        if (grouped && i > 0 && (n - i) % 3 == 0) out += culture.groupSeparator;
        out += intPart[i];
    }
    if (!decPart.empty()) out += culture.decimalSeparator + decPart;
    // Tested after rounding, so -0.01 under "0.#" comes out as "0" and not "-0".
    const bool zero = scaled == 0;
    if (value < 0 && !zero) out.insert(0, "-");
    // Zero under a pattern of optional digits alone leaves nothing, and a display text should
    // still show a digit.
    if (out.empty()) out = "0";
    return out;
}

// An integer with at least `width` digits, the sign before them.
std::string Digits(int value, int width) {
    char buf[32];
    // printf counts the sign as part of the width, so a negative value gets one more place: -5 at
    // width 2 is "-05".
    std::snprintf(buf, sizeof buf, "%0*d", value < 0 ? width + 1 : width, value);
    return buf;
}

}  // namespace

// ---- starters ----

void Extensions::FadeIn(engine::ui::Text* text, engine::Component* component, float fadeInTime, float delay) {
    component->StartCoroutine(FadeIn_Transparency_Text(text, fadeInTime, delay));
}
void Extensions::FadeOut(engine::ui::Text* text, engine::Component* component, float fadeOutTime,
                         float delay) {
    component->StartCoroutine(FadeOut_Transparency_Text(text, fadeOutTime, delay));
}
void Extensions::FadeIn(engine::ui::CanvasGroup* group, engine::Component* component, float fadeInTime,
                        float delay) {
    component->StartCoroutine(FadeIn_Transparency_CanvasGroup(group, fadeInTime, delay));
}
void Extensions::FadeOut(engine::ui::CanvasGroup* group, engine::Component* component, float fadeOutTime,
                         float delay) {
    component->StartCoroutine(FadeOut_Transparency_CanvasGroup(group, fadeOutTime, delay));
}
void Extensions::FadeIn(engine::GameObject* object, engine::Component* component, float fadeInTime,
                        float delay) {
    component->StartCoroutine(FadeIn_Scale_SceneObject(object, fadeInTime, delay));
}
void Extensions::FadeOut(engine::GameObject* object, engine::Component* component, float fadeOutTime,
                         float delay) {
    component->StartCoroutine(FadeOut_Scale_SceneObject(object, fadeOutTime, delay));
}
void Extensions::FadeInToCurrentScale(engine::GameObject* object, engine::Component* component,
                                      float fadeInTime, float delay) {
    // The time argument arrives as the routine's fadeInSpeed: the largest distance the scale moves
    // per fixed update, not a number of seconds.
    component->StartCoroutine(FadeIn_Scale_SceneObject_To_Current(object, fadeInTime, delay));
}
void Extensions::PulseSceneObject(engine::GameObject* object, engine::Component* component, int pulseCount,
                                  float pulseTime, float pulsePower) {
    // As with the fade to the current scale, pulseTime is used as the distance moved per fixed
    // update; a larger value makes a quicker pulse.
    component->StartCoroutine(Pulse_SceneObject(object, pulseCount, pulseTime, pulsePower));
}
void Extensions::FadeOutSprite(engine::SpriteRenderer* renderer, engine::Component* component,
                               float duration) {
    component->StartCoroutine(FadeOutSpriteRoutine(renderer, duration));
}
void Extensions::FadeInSprite(engine::SpriteRenderer* renderer, engine::Component* component,
                              float duration) {
    component->StartCoroutine(FadeInSpriteRoutine(renderer, duration));
}
void Extensions::FadeToSprite(engine::SpriteRenderer* renderer, engine::Component* component,
                              float spriteAlpha, std::string sprite, float duration) {
    // The sprite name is moved into the coroutine's own parameter. It is taken by value there
    // because it is read only after the first fade, when this call has long returned.
    component->StartCoroutine(FadeToSpriteRoutine(renderer, spriteAlpha, std::move(sprite), duration));
}
void Extensions::BlinkRed(engine::SpriteRenderer* renderer, engine::Component* component, float duration) {
    // Wrapping the pointer in a handle and passing no component selects the coroutine overload
    // rather than this starter.
    component->StartCoroutine(BlinkRed(engine::Handle<engine::SpriteRenderer>(renderer), duration));
}

// ---- step-counted effects ----

engine::Routine Extensions::FadeIn_Transparency_Text(engine::Handle<engine::ui::Text> target,
                                                     float fadeInTime, float delay) {
    if (delay != 0) co_await engine::WaitForSeconds(delay);
    if (!target) co_return;  // the target went while this waited
    const int n = StepCount(fadeInTime);
    // Below 0.01 the step count is 0 and this is infinite, but the loop then never runs and the
    // value is not used. The end alpha set after the loop makes such a fade immediate.
    const float s = 1.0f / static_cast<float>(n);
    SetAlpha(target->color, 0);
    for (int k = 1; k <= n; ++k) {
        co_await engine::WaitForFixedUpdate();
        if (!target) co_return;
        // Multiplying the step number, instead of adding s each time, keeps rounding errors from
        // piling up; the assignment after the loop makes the end value exact.
        SetAlpha(target->color, static_cast<float>(k) * s);
    }
    SetAlpha(target->color, 1);
}

engine::Routine Extensions::FadeOut_Transparency_Text(engine::Handle<engine::ui::Text> target,
                                                      float fadeOutTime, float delay) {
    if (delay != 0) co_await engine::WaitForSeconds(delay);
    if (!target) co_return;  // the target went while this waited
    const int n = StepCount(fadeOutTime);
    const float s = 1.0f / static_cast<float>(n);
    // The fade starts from full opacity whatever alpha the text had, so a half-transparent text
    // jumps to 1 first.
    SetAlpha(target->color, 1);
    for (int k = 1; k <= n; ++k) {
        co_await engine::WaitForFixedUpdate();
        if (!target) co_return;
        SetAlpha(target->color, 1 - static_cast<float>(k) * s);
    }
    SetAlpha(target->color, 0);
}

engine::Routine Extensions::FadeIn_Transparency_CanvasGroup(engine::Handle<engine::ui::CanvasGroup> target,
                                                            float fadeInTime, float delay) {
    if (delay != 0) co_await engine::WaitForSeconds(delay);
    if (!target) co_return;  // the target went while this waited
    const int n = StepCount(fadeInTime);
    const float s = 1.0f / static_cast<float>(n);
    // Alpha is cleared before the object is activated, so the panel does not appear at its old
    // opacity.
    target->alpha = 0;
    target->gameObject()->SetActive(true);
    for (int k = 1; k <= n; ++k) {
        co_await engine::WaitForFixedUpdate();
        if (!target) co_return;
        target->alpha = static_cast<float>(k) * s;
    }
    // Input is switched on only once the fade is complete. The flags are not touched at the start,
    // so until here they keep the values they had.
    target->interactable = true;
    target->blocksRaycasts = true;
    target->alpha = 1;
}

engine::Routine Extensions::FadeOut_Transparency_CanvasGroup(engine::Handle<engine::ui::CanvasGroup> target,
                                                             float fadeOutTime, float delay) {
    if (delay != 0) co_await engine::WaitForSeconds(delay);
    if (!target) co_return;  // the target went while this waited
    const int n = StepCount(fadeOutTime);
    const float s = 1.0f / static_cast<float>(n);
    target->alpha = 1;
    // Input goes off before the first step, so a panel that is fading away no longer takes clicks.
    target->interactable = false;
    target->blocksRaycasts = false;
    for (int k = 1; k <= n; ++k) {
        co_await engine::WaitForFixedUpdate();
        if (!target) co_return;
        target->alpha = 1 - static_cast<float>(k) * s;
    }
    target->alpha = 0;
    // Deactivation comes last, since the panel has to stay active to be seen fading.
    target->gameObject()->SetActive(false);
}

engine::Routine Extensions::FadeIn_Scale_SceneObject(engine::Handle<engine::GameObject> target,
                                                     float fadeInTime, float delay) {
    if (delay != 0) co_await engine::WaitForSeconds(delay);
    if (!target) co_return;  // the target went while this waited
    const int n = StepCount(fadeInTime);
    const float s = 1.0f / static_cast<float>(n);
    // Starts almost at zero before activation so that the object does not show at its old size.
    // With 50 steps the first one sets 0.02, and the scale ends at 1 on every axis, whatever it
    // was before.
    target->transform().set_localScale(glm::vec3(1) * 0.0001f);
    target->SetActive(true);
    for (int k = 1; k <= n; ++k) {
        co_await engine::WaitForFixedUpdate();
        if (!target) co_return;
        target->transform().set_localScale(glm::vec3(1) * (static_cast<float>(k) * s));
    }
    target->transform().set_localScale(glm::vec3(1));
}

engine::Routine Extensions::FadeOut_Scale_SceneObject(engine::Handle<engine::GameObject> target,
                                                      float fadeOutTime, float delay) {
    if (delay != 0) co_await engine::WaitForSeconds(delay);
    if (!target) co_return;  // the target went while this waited
    const int n = StepCount(fadeOutTime);
    const float s = 1.0f / static_cast<float>(n);
    // Read after the delay and before the scale is forced to 1. An object at scale 2 shrinks from
    // 1 to 0, is hidden and then gets its 2 back.
    const glm::vec3 remembered = target->transform().localScale();
    target->transform().set_localScale(glm::vec3(1));
    for (int k = 1; k <= n; ++k) {
        co_await engine::WaitForFixedUpdate();
        if (!target) co_return;
        target->transform().set_localScale(glm::vec3(1) * (1 - static_cast<float>(k) * s));
    }
    // Hidden before its scale is restored, otherwise it could show at full size again.
    target->SetActive(false);
    target->transform().set_localScale(remembered);
}

engine::Routine Extensions::FadeIn_Scale_SceneObject_To_Current(engine::Handle<engine::GameObject> target,
                                                                float fadeInSpeed, float delay) {
    if (delay != 0) co_await engine::WaitForSeconds(delay);
    if (!target) co_return;  // the target went while this waited
    // The aim must be read before the next line shrinks the object, or its own scale would be
    // lost.
    const glm::vec3 aim = target->transform().localScale();
    target->transform().set_localScale(glm::vec3(1) * 0.0001f);
    target->SetActive(true);
    // Lengths are compared, so the aim may differ per axis. MoveTowards lands on the aim itself,
    // which ends the loop without a closing assignment. The speed is measured along the whole
    // vector: for an aim of 1 on each axis the way is about 1.73, and 0.02 per update takes about
    // 87 updates.
    while (glm::length(target->transform().localScale()) < glm::length(aim)) {
        co_await engine::WaitForFixedUpdate();
        if (!target) co_return;
        target->transform().set_localScale(MoveTowards(target->transform().localScale(), aim, fadeInSpeed));
    }
}

engine::Routine Extensions::Pulse_SceneObject(engine::Handle<engine::GameObject> target, int pulseCount,
                                              float pulsingSpeed, float pulsingPower) {
    const glm::vec3 rest(1);
    // The scale is reset even when no pulse is asked for, so a call with a count of 0 leaves the
    // object at 1.
    target->transform().set_localScale(rest);
    if (pulseCount <= 0) co_return;
    const glm::vec3 aim = rest * pulsingPower;
    for (int pulse = 0; pulse < pulseCount; ++pulse) {
        // One axis is enough to test, because all three start equal and move together. With a
        // power of 1.2 and a speed of 0.05 the way is about 0.35, so each pulse takes 7 updates up
        // and 7 down. A power of 1 or less skips both loops and nothing moves.
        while (target->transform().localScale().x < pulsingPower) {
            co_await engine::WaitForFixedUpdate();
            if (!target) co_return;
            target->transform().set_localScale(
                MoveTowards(target->transform().localScale(), aim, pulsingSpeed));
        }
        while (target->transform().localScale().x > 1) {
            co_await engine::WaitForFixedUpdate();
            if (!target) co_return;
            target->transform().set_localScale(
                MoveTowards(target->transform().localScale(), rest, pulsingSpeed));
        }
    }
    target->transform().set_localScale(rest);
}

// ---- sprite effects ----

engine::Routine Extensions::FadeOutSpriteRoutine(engine::Handle<engine::SpriteRenderer> renderer,
                                                 float duration) {
    const float start = engine::Time::time();
    for (float t = 0; t <= duration; t = engine::Time::time() - start) {
        // Opacity comes from the clock and not from a step count, so a slow frame skips ahead and
        // does not lengthen the fade.
        SetAlpha(renderer->color, 1 - Progress(t, duration));
        co_await engine::WaitForEndOfFrame();
        if (!renderer) co_return;
    }
    // The last frame inside the loop usually falls short of the full duration, so the end value is
    // set here. A negative duration skips the loop and comes straight to this line.
    SetAlpha(renderer->color, 0);
}

engine::Routine Extensions::FadeInSpriteRoutine(engine::Handle<engine::SpriteRenderer> renderer,
                                                float duration) {
    const float start = engine::Time::time();
    for (float t = 0; t <= duration; t = engine::Time::time() - start) {
        SetAlpha(renderer->color, Progress(t, duration));
        co_await engine::WaitForEndOfFrame();
        if (!renderer) co_return;
    }
    SetAlpha(renderer->color, 1);
}

engine::Routine Extensions::FadeToSpriteRoutine(engine::Handle<engine::SpriteRenderer> renderer,
                                                float spriteAlpha, std::string sprite, float duration) {
    float start = engine::Time::time();
    for (float t = 0; t <= duration; t = engine::Time::time() - start) {
        // Opacity falls by 1 over the full duration whatever the starting alpha, so a lower one is
        // used up earlier: from 0.6 with a duration of 1 s it reaches 0 after about 0.6 s. With a
        // spriteAlpha of 0 both phases finish at once and the sprite is swapped without a wait.
        const float alpha = spriteAlpha - Progress(t, duration);
        if (alpha <= 0) {
            SetAlpha(renderer->color, 0);
            break;
        }
        SetAlpha(renderer->color, alpha);
        co_await engine::WaitForEndOfFrame();
        if (!renderer) co_return;
    }
    renderer->sprite = sprite;
    // The clock is read again so that the second phase counts from its own beginning.
    start = engine::Time::time();
    for (float t = 0; t <= duration; t = engine::Time::time() - start) {
        const float p = Progress(t, duration);
        // The rise has the same slope as the fall and stops at spriteAlpha: for 0.6 and 1 s that
        // is again after about 0.6 s.
        if (spriteAlpha <= p) {
            SetAlpha(renderer->color, spriteAlpha);
            co_return;
        }
        SetAlpha(renderer->color, p);
        co_await engine::WaitForEndOfFrame();
        if (!renderer) co_return;
    }
}

engine::Routine Extensions::BlinkRed(engine::Handle<engine::SpriteRenderer> renderer, float duration) {
    renderer->color = engine::Color{0.8f, 0, 0, 1};
    co_await engine::WaitForSeconds(duration);
    if (!renderer) co_return;
    // The colour before the blink is not remembered; the sprite is left white even if it was
    // tinted.
    renderer->color = engine::Color::White();
}

// ---- immediate panel operations ----

void Extensions::ShowPanel(engine::ui::CanvasGroup* group) {
    // Sets at once the state in which the panel fade-in ends, with activation last so that the
    // panel appears with its values ready.
    group->alpha = 1;
    group->blocksRaycasts = true;
    group->interactable = true;
    group->gameObject()->SetActive(true);
}

void Extensions::HidePanel(engine::ui::CanvasGroup* group) {
    // The same end state as the panel fade-out, reached without steps.
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
    group->gameObject()->SetActive(false);
}

void Extensions::SetTransparent(engine::ui::Image* image, float fTransparencyValue) {
    image->color.a = fTransparencyValue;
}

// ---- texts ----

std::string Extensions::FormatToK(int num) {
    // Each pass divides by 1000, drops the remainder and adds one "K": 250999 gives "250K", and
    // 25000000 goes through 25000 to "25KK".
    if (num >= 100000) return FormatToK(num / 1000) + "K";
    // Negative numbers end here too, so they are grouped but never shortened.
    if (num < 10000) return engine::Culture::Current().Grouped(num);
    // From 10000 to 99999 one decimal is kept if it is not zero: 12345 gives 12.3 and "K", 20000
    // gives "20K".
    return FormatPattern(static_cast<double>(num) / 1000, "0.#") + "K";
}

std::string Extensions::FormatToK(float num) {
    // Out of the int range (or NaN) the conversion would be undefined: hold it at the range's ends.
    constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
    // NaN has to be caught first, because clamp would pass it through unchanged.
    if (std::isnan(num)) return FormatToK(0);
    return FormatToK(static_cast<int>(std::clamp(std::trunc(num), -2147483648.0f, kMax)));
}

std::string Extensions::ToStringWithSuffix(float number, const std::string& formatting, bool useKilo,
                                           const std::string& kiloSign, bool useMega,
                                           const std::string& megaSign) {
    // Negative numbers count as below 1000, so they get no sign for thousands or millions.
    if (number < 1000 || (!useKilo && !useMega)) return FormatPattern(number, formatting);
    // Millions are tried before thousands, since a number this large passes both limits: 2500000
    // under "0.#" is 2.5 with megaSign, or 2500 with kiloSign when useMega is off.
    if (number >= 1000000 && useMega) return FormatPattern(number / 1000000.0f, formatting) + megaSign;
    if (useKilo) return FormatPattern(number / 1000.0f, formatting) + kiloSign;
    // Reached by numbers from 1000 up to a million when only useMega is on.
    return FormatPattern(number, formatting);
}

std::string Extensions::ToStringWithSuffix(double number, const std::string& formatting, bool useKilo,
                                           const std::string& kiloSign, bool useMega,
                                           const std::string& megaSign) {
    // The value is narrowed to float, which keeps about seven significant digits; the int overload
    // goes the same way, so 16777217 is formatted as 16777216.
    return ToStringWithSuffix(static_cast<float>(number), formatting, useKilo, kiloSign, useMega, megaSign);
}

std::string Extensions::ToStringWithSuffix(int number, const std::string& formatting, bool useKilo,
                                           const std::string& kiloSign, bool useMega,
                                           const std::string& megaSign) {
    return ToStringWithSuffix(static_cast<float>(number), formatting, useKilo, kiloSign, useMega, megaSign);
}

std::string Extensions::StripMilliseconds(engine::TimeSpan time) {
    // Hours are not padded, while minutes and seconds get two digits: 1, 5 and 9 give "1:05:09".
    return Digits(time.Hours(), 1) + ":" + Digits(time.Minutes(), 2) + ":" + Digits(time.Seconds(), 2);
}

std::string Extensions::StripHoursAndMiliseconds(engine::TimeSpan time) {
    return Digits(time.Minutes(), 2) + ":" + Digits(time.Seconds(), 2);
}

}  // namespace Korvel::Helpers
