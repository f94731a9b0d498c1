#include "features/towns/PathOfFame.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/ProcessState.h"

namespace {
struct PathOfFameStatics {
    bool pofStarted = false;
};
PathOfFameStatics& S() {
    return engine::ProcessState::Get<PathOfFameStatics>();
}
}  // namespace

ENGINE_DESCRIBE(PathOfFame, engine::Component)

void PathOfFame::OnDisable() {
    Hollowbean::GameProgress::SetCafeFame(Hollowbean::GameManager::fameExp());
}
bool& PathOfFame::isPOFStarted_() {
    return S().pofStarted;
}
