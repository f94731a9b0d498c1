#pragma once
#include "engine/core/Descriptor.h"
#include "foundation/IResetable.h"

// Runs routines for code that has no scene object of its own. The host, an object named
// "RoutineRunner" kept across scene loads, is made on first use; when its component is disabled
// (its object deactivated or destroyed, or at shutdown) it destroys the host, and the next use
// makes a fresh one.
class RoutineRunner : public engine::Component, public IResetable {
    ENGINE_COMPONENT(RoutineRunner)
  public:
    static engine::RoutineHandle Start(engine::Routine routine);
    // A routine is moved into the scheduler when it starts, so its handle is what names it.
    // Neither call makes a host; both do nothing without one or for an empty handle.
    static void Stop(engine::RoutineHandle handle);
    static void StopAll();

    // Forgets the host without destroying it.
    void ResetSelf() override;

    void OnDisable() override;

    // The live host, or null; never makes one.
    static RoutineRunner* current();

  private:
    static RoutineRunner* instance();
};
