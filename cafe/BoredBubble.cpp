/*
 * Both figure kinds share one templated wait that counts on the figure's own timer and then plays
 * its bubble; Hide cancels the wait and stops the bubble.
 */
#include "cafe/BoredBubble.h"

#include "cafe/CoffeeCustomer.h"
#include "cafe/CoffeeWaitress.h"
#include "cafe/GameManager.h"
#include "engine/anim/ParticleSystem.h"

namespace Hollowbean::BoredBubble {

namespace {
template <class Figure>
engine::Routine WaitOn(engine::Handle<Figure> figure) {
    if (Figure* f = figure.get()) f->boredTimer_ = 0;
    for (;;) {
        // The figure may be destroyed between frames, so the handle is resolved again instead of
        // keeping a pointer across the suspension.
        Figure* f = figure.get();
        if (!f || f->boredTimer_ >= f->BoredDuration_) break;
        co_await engine::WaitForEndOfFrame();
        if (Figure* later = figure.get()) later->boredTimer_ += GameManager::FloorDeltaTime();
    }
    if (Figure* f = figure.get())
        if (engine::ParticleSystem* bubble = f->BoredMessage_.get()) bubble->Play();
}
}  // namespace

engine::Routine Wait(engine::Handle<CoffeeCustomer> figure) {
    return WaitOn(figure);
}

engine::Routine Wait(engine::Handle<CoffeeWaitress> figure) {
    return WaitOn(figure);
}

void Hide(engine::Component& figure, engine::RoutineHandle& wait, engine::ParticleSystem* bubble) {
    if (wait) figure.StopCoroutine(wait);
    // An empty handle makes a repeated Hide skip StopCoroutine.
    wait = {};
    if (bubble) bubble->Stop();
}

}  // namespace Hollowbean::BoredBubble
