#include "features/daily/CoffeeToGo.h"

#include "engine/core/ProcessState.h"

namespace {
struct CoffeeToGoStatics {
    engine::Handle<CoffeeToGo> instance;
    bool prizeWaiting = false;
};
CoffeeToGoStatics& S() {
    return engine::ProcessState::Get<CoffeeToGoStatics>();
}
}  // namespace

ENGINE_DESCRIBE(CoffeeToGo, engine::Component)

CoffeeToGo* CoffeeToGo::Instance() {
    return S().instance.get();
}
bool& CoffeeToGo::IsPrizeWating() {
    return S().prizeWaiting;
}
void CoffeeToGo::Awake() {
    S().instance = this;
}
bool CoffeeToGo::PickupMoney() {
    ++pickups_;
    return false;
}
