/*
 * Drives animation, tween, particle, path, audio and language features on timers, so that each can
 * be watched running without input. Most drivers add frame time to a clock in Update and act once
 * it passes a due time, which then moves on by a fixed interval. The tween driver runs a coroutine
 * instead, and the path mover turns frame time straight into progress. Targets are handles that
 * may be empty or lose their object, so they are tested before use.
 */
#include "checks/GalleryDrivers.h"

#include <cstdio>

#include "engine/anim/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Random.h"

namespace checks {

using namespace engine;

ENGINE_DESCRIBE(GalleryAnimatorDriver, Component, ENGINE_FIELD(animator), ENGINE_FIELD(trigger),
                ENGINE_FIELD(interval), ENGINE_FIELD(firstAt), ENGINE_FIELD(boolName),
                ENGINE_FIELD(boolInterval), ENGINE_FIELD(label))
ENGINE_DESCRIBE(GalleryTweenDriver, Component, ENGINE_FIELD(fadeTarget), ENGINE_FIELD(scaleTarget),
                ENGINE_FIELD(duration))
ENGINE_DESCRIBE(GalleryBurstDriver, Component, ENGINE_FIELD(system), ENGINE_FIELD(count),
                ENGINE_FIELD(interval), ENGINE_FIELD(firstAt))
ENGINE_DESCRIBE(GalleryPathMover, Component, ENGINE_FIELD(path), ENGINE_FIELD(duration),
                ENGINE_FIELD(dotSprite), ENGINE_FIELD(dots))
ENGINE_DESCRIBE(GalleryAudioDriver, Component, ENGINE_FIELD(effects), ENGINE_FIELD(music), ENGINE_FIELD(icon),
                ENGINE_FIELD(label), ENGINE_FIELD(interval))
ENGINE_DESCRIBE(GalleryLanguageSwitcher, Component, ENGINE_FIELD(interval), ENGINE_FIELD(firstAt))

void GalleryAnimatorDriver::Update() {
    clock_ += Time::deltaTime();
    // A negative due time means not scheduled yet. Setting it here, not in the member initialiser,
    // picks up the value of firstAt that content supplied.
    if (nextTrigger_ < 0) nextTrigger_ = firstAt;
    if (nextBool_ < 0) nextBool_ = boolInterval;
    Animator* a = animator.get();
    if (!a) return;
    if (!trigger.empty() && clock_ >= nextTrigger_) {
        a->SetTrigger(trigger);
        // Stepping from the due time, not from the clock, keeps frame lateness from adding up:
        // 0.5, 1.5, 2.5 with the defaults. At most one trigger fires per Update, so a long frame
        // is caught up over the next ones.
        nextTrigger_ += interval;
    }
    if (!boolName.empty() && boolInterval > 0 && clock_ >= nextBool_) {
        // The current value is read back from the animator, so a change made elsewhere is flipped
        // too.
        a->SetBool(boolName, !a->GetBool(boolName));
        nextBool_ += boolInterval;
    }
    if (TextLabel* l = label.get()) {
        const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo();
        char line[96];
        std::snprintf(line, sizeof line, "state %s  t %.2f", info.name.c_str(), info.normalizedTime);
        l->text = line;
    }
}

void GalleryTweenDriver::Start() {
    StartCoroutine(Loop(this));
}

Routine GalleryTweenDriver::Loop(Handle<GalleryTweenDriver> self) {
    // With neither target set, the loop would have nothing to await and would never hand control
    // back.
    if (!self->fadeTarget && !self->scaleTarget) co_return;
    while (self) {
        Tween::Options ease;
        ease.ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
        const float d = self->duration;
        if (self->fadeTarget) co_await Tween::Fade(self->fadeTarget, 1, 0.25f, d, ease);
        // The component may be destroyed during a tween, so self is tested again after each wait
        // before its fields are read.
        if (self && self->scaleTarget)
            co_await Tween::Scale(self->scaleTarget, {1, 1, 1}, {1.4f, 1.4f, 1}, d, ease);
        if (self && self->fadeTarget) co_await Tween::Fade(self->fadeTarget, 0.25f, 1, d, ease);
        if (self && self->scaleTarget)
            co_await Tween::Scale(self->scaleTarget, {1.4f, 1.4f, 1}, {1, 1, 1}, d, ease);
    }
}

void GalleryBurstDriver::Update() {
    clock_ += Time::deltaTime();
    if (next_ < 0) next_ = firstAt;
    if (clock_ < next_) return;
    next_ += interval;
    if (ParticleSystem* p = system.get()) p->Emit(count);
}

void GalleryPathMover::Start() {
    PathSpline* p = path.get();
    if (!p || dotSprite.empty()) return;
    // The inclusive bound places dots + 1 sprites: 24 gives 25, at 0, 1/24 and so on up to 1, so
    // both ends are marked.
    for (int i = 0; i <= dots; ++i) {
        GameObject* dot = GameObject::Create("dot");
        dot->transform().SetParent(&p->transform(), false);
        dot->transform().set_position(p->GetPoint(static_cast<float>(i) / dots));
        auto* s = dot->AddComponent<SpriteRenderer>();
        s->sprite = dotSprite;
        s->sortingOrder = -1;
    }
}

void GalleryPathMover::Update() {
    PathSpline* p = path.get();
    if (!p || duration <= 0) return;
    progress_ += (forward_ ? 1 : -1) * Time::deltaTime() / duration;
    if (progress_ >= 1 || progress_ <= 0) {
        // At either end the direction turns and the overshoot is cut. Going forward, 0.98 + 0.05 =
        // 1.03 becomes 1 and the next frame counts down.
        forward_ = progress_ <= 0;
        progress_ = std::clamp(progress_, 0.0f, 1.0f);
    }
    transform().set_position(p->GetPoint(progress_));
    // The direction is negated on the way back so the object faces its travel: a path pointing
    // along +y gives 90 degrees going out and -90 coming back.
    const glm::vec3 d = p->GetDirection(progress_) * (forward_ ? 1.0f : -1.0f);
    transform().set_localEulerAngles({0, 0, glm::degrees(std::atan2(d.y, d.x))});
}

void GalleryAudioDriver::Update() {
    // Unscaled time keeps the sounds coming at the same pace when the game's time scale changes.
    clock_ += Time::unscaledDeltaTime();
    if (AudioSource* m = music.get(); m && !m->isPlaying()) m->Play();
    if (clock_ >= next_ && !effects.empty()) {
        next_ += interval;
        if (AudioSource* s = effects[played_ % effects.size()].get()) {
            s->pitch = Random::Shared().Range(0.95f, 1.05f);
            s->Play();
            if (icon) StartCoroutine(Tween::Scale(icon, {1.25f, 1.25f, 1}, {1, 1, 1}, 0.25f));
        }
        // Counted even when the slot is empty, otherwise the rotation would stay stuck on that
        // slot.
        ++played_;
    }
    if (TextLabel* l = label.get()) {
        int sounding = 0;
        for (const auto& h : effects)
            if (h && h->isPlaying()) ++sounding;
        char line[160];
        std::snprintf(line, sizeof line, "%s  music %s %.1f s  effects %d played, %d sounding",
                      Audio::backend().name(), music && music->isPlaying() ? "on" : "off",
                      music ? music->time() : 0.0f, played_, sounding);
        l->text = line;
    }
}

void GalleryLanguageSwitcher::Update() {
    clock_ += Time::deltaTime();
    if (next_ < 0) next_ = firstAt;
    if (clock_ < next_) return;
    next_ += interval;
    const auto& langs = Localization::GetAllLanguages();
    if (langs.empty()) return;
    auto it = std::find(langs.begin(), langs.end(), Localization::CurrentLanguage());
    // An unlisted current language leads to the first entry; otherwise the next one is taken with
    // wrap-around, so index 2 of 3 goes to 0.
    const size_t i = it == langs.end() ? 0 : (static_cast<size_t>(it - langs.begin()) + 1) % langs.size();
    Localization::SetCurrentLanguage(langs[i]);
}

}  // namespace checks
