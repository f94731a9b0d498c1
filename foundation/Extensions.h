#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Random.h"

namespace engine {
class Component;
class GameObject;
class SpriteRenderer;
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Korvel::Helpers {

// Small shared helpers: UI effects, short number and clock texts, collections.
//
// Each effect comes as a starter, which runs it on `component` (its first part runs inside the
// call), and a routine maker for callers who start it themselves. Step-counted effects take
// time × 100 steps, one per fixed step, whatever the frame rate; sprite effects step at each
// frame's end by scaled time. A routine dies with its host object; the target keeps where it got.
class Extensions {
  public:
    // ---- starters ----
    static void FadeIn(engine::ui::Text* text, engine::Component* component, float fadeInTime = 1.0f,
                       float delay = 0);
    static void FadeOut(engine::ui::Text* text, engine::Component* component, float fadeOutTime = 1.0f,
                        float delay = 0);
    static void FadeIn(engine::ui::CanvasGroup* group, engine::Component* component, float fadeInTime = 0.15f,
                       float delay = 0);
    static void FadeOut(engine::ui::CanvasGroup* group, engine::Component* component,
                        float fadeOutTime = 0.15f, float delay = 0);
    static void FadeIn(engine::GameObject* object, engine::Component* component, float fadeInTime = 0.4f,
                       float delay = 0);
    static void FadeOut(engine::GameObject* object, engine::Component* component, float fadeOutTime = 0.4f,
                        float delay = 0);
    static void FadeInToCurrentScale(engine::GameObject* object, engine::Component* component,
                                     float fadeInTime = 0.3f, float delay = 0);
    static void PulseSceneObject(engine::GameObject* object, engine::Component* component, int pulseCount = 2,
                                 float pulseTime = 0.05f, float pulsePower = 1.5f);
    static void FadeOutSprite(engine::SpriteRenderer* renderer, engine::Component* component, float duration);
    static void FadeInSprite(engine::SpriteRenderer* renderer, engine::Component* component, float duration);
    static void FadeToSprite(engine::SpriteRenderer* renderer, engine::Component* component,
                             float spriteAlpha, std::string sprite, float duration);
    static void BlinkRed(engine::SpriteRenderer* renderer, engine::Component* component, float duration);

    // ---- routine makers ----
    static engine::Routine FadeIn_Transparency_Text(engine::Handle<engine::ui::Text> target,
                                                    float fadeInTime = 1.0f, float delay = 0);
    static engine::Routine FadeOut_Transparency_Text(engine::Handle<engine::ui::Text> target,
                                                     float fadeOutTime = 1.0f, float delay = 0);
    static engine::Routine FadeIn_Transparency_CanvasGroup(engine::Handle<engine::ui::CanvasGroup> target,
                                                           float fadeInTime = 0.15f, float delay = 0);
    static engine::Routine FadeOut_Transparency_CanvasGroup(engine::Handle<engine::ui::CanvasGroup> target,
                                                            float fadeOutTime = 0.15f, float delay = 0);
    static engine::Routine FadeIn_Scale_SceneObject(engine::Handle<engine::GameObject> target,
                                                    float fadeInTime = 0.2f, float delay = 0);
    static engine::Routine FadeOut_Scale_SceneObject(engine::Handle<engine::GameObject> target,
                                                     float fadeOutTime = 0.4f, float delay = 0);
    // `fadeInSpeed` is a distance in scale space per fixed step, not a time.
    static engine::Routine FadeIn_Scale_SceneObject_To_Current(engine::Handle<engine::GameObject> target,
                                                               float fadeInSpeed = 0.3f, float delay = 0);
    static engine::Routine Pulse_SceneObject(engine::Handle<engine::GameObject> target, int pulseCount = 5,
                                             float pulsingSpeed = 0.3f, float pulsingPower = 1.5f);
    static engine::Routine FadeOutSpriteRoutine(engine::Handle<engine::SpriteRenderer> renderer,
                                                float duration);
    static engine::Routine FadeInSpriteRoutine(engine::Handle<engine::SpriteRenderer> renderer,
                                               float duration);
    static engine::Routine FadeToSpriteRoutine(engine::Handle<engine::SpriteRenderer> renderer,
                                               float spriteAlpha, std::string sprite, float duration);
    static engine::Routine BlinkRed(engine::Handle<engine::SpriteRenderer> renderer, float duration);

    // ---- immediate panel operations ----
    static void ShowPanel(engine::ui::CanvasGroup* group);
    static void HidePanel(engine::ui::CanvasGroup* group);
    static void SetTransparent(engine::ui::Image* image, float fTransparencyValue);

    // ---- texts ----
    // "K" form: 9999 gives "9,999", 12960 "13K", 12,345,678 "12.3KK" (the device's separators).
    static std::string FormatToK(int num);
    static std::string FormatToK(float num);  // truncated toward zero first
    // `formatting` is a custom number pattern of zeros, hashes, one point and group commas ("0.#").
    static std::string ToStringWithSuffix(float number, const std::string& formatting = "0.#",
                                          bool useKilo = true, const std::string& kiloSign = "K",
                                          bool useMega = true, const std::string& megaSign = "M");
    static std::string ToStringWithSuffix(double number, const std::string& formatting = "0.#",
                                          bool useKilo = true, const std::string& kiloSign = "K",
                                          bool useMega = true, const std::string& megaSign = "M");
    static std::string ToStringWithSuffix(int number, const std::string& formatting = "0.#",
                                          bool useKilo = true, const std::string& kiloSign = "K",
                                          bool useMega = true, const std::string& megaSign = "M");
    // "h:mm:ss" with the hours of the day (days dropped), and "mm:ss".
    static std::string StripMilliseconds(engine::TimeSpan time);
    static std::string StripHoursAndMiliseconds(engine::TimeSpan time);

    // ---- collections ----
    // Shuffles in place with a generator made for this call from the millisecond tick counter, so
    // two shuffles in the same millisecond give the same order.
    template <class T>
    static void FisherYatesCardDeckShuffle(std::vector<T>& list) {
        engine::Random random = engine::Random::FromTicks();
        const size_t count = list.size();
        for (size_t i = 0; i < count; ++i) {
            const double r = random.NextDouble();
            const size_t j = i + static_cast<size_t>(r * static_cast<double>(count - i));
            std::swap(list[i], list[j]);
        }
    }

    // One element picked uniformly by the helpers' shared generator. The list must not be empty.
    template <class T>
    static const T& RandomElement(const std::vector<T>& list) {
        if (list.empty()) engine::Fatal("RandomElement of an empty list");
        return list[rng().Next(static_cast<int>(list.size()))];
    }

  private:
    struct Statics {
        std::optional<engine::Random> rng;
    };
    // Made on first use, seeded from the tick counter.
    static engine::Random& rng() {
        auto& s = engine::ProcessState::Get<Statics>();
        if (!s.rng) s.rng = engine::Random::FromTicks();
        return *s.rng;
    }
};

}  // namespace Korvel::Helpers
