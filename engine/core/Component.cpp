/*
 * Holds the enabled state of a component and forwards its timed calls and routines to the current
 * engine, passing the component as their owner. Those calls need a running engine; set_enabled
 * also works without one, and then only changes the flag.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Component::~Component() = default;

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroying_;
}

void Component::set_enabled(bool value) {
    // Setting the same value again must not reach the engine as a change.
    if (enabled_ == value) return;
    enabled_ = value;
    if (auto* e = Engine::CurrentOrNull()) e->RunEnableChange(this, value);
}

void Component::Invoke(const std::string& method, float delay) {
    Engine::Current().delayedCalls().Add(this, method, delay, 0);
}

void Component::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
    // Invoke passes a rate of 0 for a single call, so a repeating call with 0 could not be told
    // from it.
    if (repeatRate <= 0) {
        Log::Error("InvokeRepeating of " + method + " needs a repeat rate above 0");
        return;
    }
    Engine::Current().delayedCalls().Add(this, method, delay, repeatRate);
}

void Component::CancelInvoke(const std::string& method) {
    Engine::Current().delayedCalls().Cancel(this, method);
}
void Component::CancelInvoke() {
    Engine::Current().delayedCalls().CancelAll(this);
}
bool Component::IsInvoking(const std::string& method) const {
    return Engine::Current().delayedCalls().IsPending(this, method);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Engine::Current().routines().Start(this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) {
    Engine::Current().routines().Stop(handle);
}
void Component::StopAllCoroutines() {
    Engine::Current().routines().StopAll(this);
}

}  // namespace engine
