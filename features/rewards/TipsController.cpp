/*
 * Holds one process-wide handle to the controller that woke last, so Instance must be called after
 * Awake and its result checked for null.
 */
#include "features/rewards/TipsController.h"

#include "engine/core/ProcessState.h"

namespace {
struct TipsControllerStatics {
    engine::Handle<TipsController> instance;
};
}  // namespace

ENGINE_DESCRIBE(TipsController, engine::Component)

TipsController* TipsController::Instance() {
    return engine::ProcessState::Get<TipsControllerStatics>().instance.get();
}
void TipsController::Awake() {
    engine::ProcessState::Get<TipsControllerStatics>().instance = this;
}
