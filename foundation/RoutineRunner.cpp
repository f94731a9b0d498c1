/*
 * Lends a persistent object to code that wants to run routines without one of its own. Start goes
 * through instance, which reuses the live host or builds one, while Stop and StopAll go through
 * current and so never create a host.
 */
#include "foundation/RoutineRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"

ENGINE_DESCRIBE(RoutineRunner, engine::Component)

namespace {
struct RunnerStatics {
    engine::Handle<RoutineRunner> m_Instance;
};
engine::Handle<RoutineRunner>& Host() {
    return engine::ProcessState::Get<RunnerStatics>().m_Instance;
}
}  // namespace

RoutineRunner* RoutineRunner::current() {
    RoutineRunner* r = Host().get();
    // A host whose destruction is pending would drop a routine started on it at the end of the frame.
    return r && !r->gameObject()->destroying() ? r : nullptr;
}

RoutineRunner* RoutineRunner::instance() {
    if (RoutineRunner* r = current()) return r;
    engine::GameObject* go = engine::GameObject::Create("RoutineRunner");
    engine::DontDestroyOnLoad(go);
    RoutineRunner* r = go->AddComponent<RoutineRunner>();
    // Overwrites a handle that may still point at a host whose destruction is pending.
    Host() = r;
    return r;
}

engine::RoutineHandle RoutineRunner::Start(engine::Routine routine) {
    return instance()->StartCoroutine(std::move(routine));
}

void RoutineRunner::Stop(engine::RoutineHandle handle) {
    if (!handle) return;
    if (RoutineRunner* r = current()) r->StopCoroutine(handle);
}

void RoutineRunner::StopAll() {
    if (RoutineRunner* r = current()) r->StopAllCoroutines();
}

void RoutineRunner::ResetSelf() {
    Host().reset();
}

void RoutineRunner::OnDisable() {
    // When the disabling comes from the object's own destruction, the check avoids asking for it a
    // second time.
    if (!gameObject()->destroying()) engine::Destroy(gameObject());
}
