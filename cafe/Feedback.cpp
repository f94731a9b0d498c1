/*
 * Shows the café's passing feedback and moves its ambient objects. Flying icons and floating texts
 * are both placed through PlaceFeedback, which hides whether the object lives in the UI or in the
 * world. Icons, texts and particle effects switch their own object off when they finish, which
 * makes the copy available again, so each start has to restore what the last use changed. The like
 * icon is instead hidden and shown by an endless routine, and the remaining movers recompute their
 * transform every frame.
 */
#include "cafe/Feedback.h"

#include <algorithm>
#include <cmath>

#include "cafe/FloorAnimator.h"
#include "cafe/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/NumberFormatter.h"
#include "foundation/PopUpManager.h"

namespace Hollowbean {

ENGINE_DESCRIBE(Fly, engine::Component, ENGINE_FIELD(Duration_), ENGINE_FIELD(DestroyOnComplete_),
                ENGINE_FIELD(Modifier_), ENGINE_FIELD(Scale_))
ENGINE_DESCRIBE(Floater, engine::Component, ENGINE_FIELD(Text_), ENGINE_FIELD(Animator_),
                ENGINE_FIELD(StandardColor_), ENGINE_FIELD(PositiveColor_), ENGINE_FIELD(NegativeColor_),
                ENGINE_FIELD(DefaultColor_), ENGINE_FIELD(Prefix_), ENGINE_METHOD(Evt_DisableGO))
ENGINE_DESCRIBE(ParticleSystemControl, engine::Component, ENGINE_FIELD(particleSystem_))
ENGINE_DESCRIBE(LikeFlyHider, engine::Component, ENGINE_FIELD(Image_))
ENGINE_DESCRIBE(SinWaveTransform, engine::Component, ENGINE_FIELD(sinx), ENGINE_FIELD(siny),
                ENGINE_FIELD(sinz), ENGINE_FIELD(timeTest), ENGINE_FIELD(startTransformX),
                ENGINE_FIELD(startTransformY), ENGINE_FIELD(startTransformZ))
ENGINE_DESCRIBE(SmigloRotator, engine::Component, ENGINE_FIELD(Speed_))
ENGINE_DESCRIBE(BillboardGlow, engine::Component)

namespace {
// An amount as the game writes it: a sign, digits and separators.
bool IsAmountText(const std::string& s) {
    // One leading sign is skipped, so "+1,250" passes while "5+" fails at its second character.
    size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    bool digit = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            digit = true;
        else if (s[i] != '.' && s[i] != ',')
            return false;
    }
    // Separators alone, such as "+.", are no amount: at least one digit is needed.
    return digit;
}
}  // namespace

void PlaceFeedback(engine::GameObject& object, glm::vec3 position) {
    // A UI object takes only x and y; the z of the position is dropped.
    if (auto* rt = object.GetComponent<engine::ui::RectTransform>())
        rt->set_position(glm::vec2(position));
    else
        object.transform().set_position(position);
}

glm::vec3 FeedbackScreenPoint(glm::vec3 position, bool isWorldPosition) {
    if (!isWorldPosition) return position;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Error("Feedback: a world position needs a main camera to reach the screen");
        // The unprojected position is returned, so the feedback still appears, though not over its
        // spot.
        return position;
    }
    return camera->WorldToScreenPoint(position);
}

// ---- Fly ----

void Fly::FlyTo(glm::vec3 target, float delay) {
    // A copy taken again mid-flight starts over from where it is.
    if (flying_) {
        // The old routine must end before the scale is put back, because FlyRoutine takes the
        // current scale as its base. With a base of 2 and the curve at 0.5 the icon stands at 1,
        // and a new flight would otherwise keep 1 as its full size. The interrupted flight never
        // runs its callback; it stays stored for the new one.
        StopAllCoroutines();
        transform().set_localScale(baseScale_);
    }
    gameObject()->SetActive(true);
    StartCoroutine(FlyRoutine(target, delay));
}

// The clamp keeps the icon between start and target even when t runs past 1 or the curve
// overshoots. From x 100 to x 300, a curve value of 0.25 puts it at 150. The scale curve is not
// clamped.
void Fly::Step(glm::vec3 from, glm::vec3 target, glm::vec3 base, float t) {
    const float k = std::clamp(Modifier_.Evaluate(t), 0.0f, 1.0f);
    PlaceFeedback(*gameObject(), from + (target - from) * k);
    transform().set_localScale(base * Scale_.Evaluate(t));
}

engine::Routine Fly::FlyRoutine(glm::vec3 target, float delay) {
    flying_ = true;
    // The start point is taken before the delay, so a move made during the wait is overridden by
    // the first step.
    const glm::vec3 from = transform().position();
    baseScale_ = transform().localScale();
    const glm::vec3 base = baseScale_;
    transform().set_localScale(base * Scale_.Evaluate(0));
    // A zero delay starts moving in this very frame.
    if (delay > 0) co_await engine::WaitForSeconds(delay);

    // The clock starts after the delay, so waiting uses up none of the flight.
    const float start = engine::Time::realtimeSinceStartup();
    // A flight of no length arrives at once.
    auto progress = [&] {
        return Duration_ > 0 ? (engine::Time::realtimeSinceStartup() - start) / Duration_ : 1.0f;
    };
    float t = progress();
    Step(from, target, base, t);
    // The last step runs with t at 1 or more, so the icon reaches the curve's end value however
    // long the final frame was.
    while (t < 1) {
        co_await engine::WaitForEndOfFrame();
        t = progress();
        Step(from, target, base, t);
    }
    // One more frame lets the arrival be seen before the icon disappears.
    co_await engine::WaitForEndOfFrame();

    // The callback is moved out and the member cleared before the call, so a callback that sets a
    // new OnComplete does not have it wiped afterwards.
    std::function<void()> done = std::move(onComplete_);
    onComplete_ = nullptr;
    flying_ = false;
    transform().set_localScale(base);
    if (done) done();
    // A copy meant for reuse needs this off; it is then only deactivated.
    if (DestroyOnComplete_)
        engine::Destroy(gameObject());
    else
        gameObject()->SetActive(false);
}

// ---- Floater ----

void Floater::InitFloater(const std::string& text, glm::vec3 position, ImpressionType type,
                          bool isWorldPosition) {
    // Stays in use for a value outside the three known types.
    engine::Color color = DefaultColor_;
    switch (type) {
        case ImpressionType::negative:
            color = NegativeColor_;
            break;
        case ImpressionType::positive:
            color = PositiveColor_;
            break;
        case ImpressionType::standard:
            color = StandardColor_;
            break;
    }
    if (engine::ui::Text* label = Text_.get()) {
        // Messages such as "TIME BOOST!" are no amounts: the formatter would turn them into "0".
        // A message may be a term ("FLOATER_BOOST"): it shows in the current language.
        std::string message;
        // The prefix is joined before the test, so a prefix "+" with "500" is formatted as the
        // amount "+500".
        const std::string joined =
            Prefix_ + (engine::Localization::TryGetTranslation(text, message) ? message : text);
        label->text = IsAmountText(joined) ? NumberFormatter::FormatNumberStringToDisplay(joined) : joined;
        label->color = color;
    }
    // Placed before it is activated, so the text does not show at the spot of its previous use.
    PlaceFeedback(*gameObject(), FeedbackScreenPoint(position, isWorldPosition));
    gameObject()->SetActive(true);
    AnimTrigger(Animator_.get(), "StartAnimation");
}

void Floater::Evt_DisableGO() {
    gameObject()->SetActive(false);
}

// ---- ParticleSystemControl ----

engine::ParticleSystem* ParticleSystemControl::ParticleSystem() {
    if (!particleSystem_) particleSystem_ = gameObject()->GetComponent<engine::ParticleSystem>();
    return particleSystem_.get();
}

void ParticleSystemControl::Awake() {
    ParticleSystem();
}

void ParticleSystemControl::Update() {
    engine::ParticleSystem* system = ParticleSystem();
    // A copy without any particle system stays active, as there is no end to wait for.
    if (system && !system->isPlaying()) gameObject()->SetActive(false);
}

// ---- LikeFlyHider ----

void LikeFlyHider::Awake() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        engine::Log::Error("LikeFlyHider: there is no game manager to run on; the like icon stays shown");
        return;
    }
    // The handle is passed by value to a static routine, which therefore never touches this
    // component.
    gm->StartCoroutine(HideWhileCovered(Image_));
}

engine::Routine LikeFlyHider::HideWhileCovered(engine::Handle<engine::GameObject> image) {
    auto covered = [] {
        GameManager* gm = GameManager::Instance();
        return ::PopUpManager::HowManyPopUpsOpen() > 0 || (gm && gm->IsMap());
    };
    for (;;) {
        co_await engine::WaitUntil(covered);
        // The handle is resolved again after each wait, since the icon may have gone in the
        // meantime.
        if (engine::GameObject* g = image.get()) g->SetActive(false);
        co_await engine::WaitWhile(covered);
        if (engine::GameObject* g = image.get()) g->SetActive(true);
    }
}

// ---- ambient movers ----

void SinWaveTransform::Start() {
    const glm::vec3 p = transform().position();
    startTransformX = p.x;
    startTransformY = p.y;
    startTransformZ = p.z;
}

void SinWaveTransform::Update() {
    timeTest += engine::Time::deltaTime();
    // The x comes from the start point and the elapsed time rather than from the last position.
    // Starting at 40, it takes 15 seconds to reach 340.
    sinx = startTransformX + 20 * timeTest;
    // Only the timer is reset, so this frame is still drawn past 340 and the next one begins near
    // the start.
    if (sinx > 340) timeTest = 0;
    // The bob reads the global time, so it runs on smoothly when the drift starts over. It swings
    // 1 unit either way, about every 1.26 seconds.
    siny = startTransformY + std::sin(5 * engine::Time::time());
    sinz = startTransformZ;
    transform().set_position({sinx, siny, sinz});
}

void SmigloRotator::Update() {
    transform().Rotate({0, Speed_ * engine::Time::deltaTime(), 0}, true);
}

void BillboardGlow::Update() {
    // Without a main camera the object keeps its last orientation.
    if (engine::Camera* camera = engine::Camera::main()) transform().LookAt(camera->transform().position());
}

}  // namespace Hollowbean
