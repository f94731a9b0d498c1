/*
 * Keeps one writable flag in the shared process state, false at first and independent of any
 * GlobalTutorial object.
 */
#include "features/tutorials/GlobalTutorial.h"

#include "engine/core/ProcessState.h"

namespace {
struct GlobalTutorialStatics {
    bool running = false;
};
}  // namespace

ENGINE_DESCRIBE(GlobalTutorial, engine::Component)

bool& GlobalTutorial::IsTutorialRunning() {
    return engine::ProcessState::Get<GlobalTutorialStatics>().running;
}
