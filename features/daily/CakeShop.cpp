#include "features/daily/CakeShop.h"

#include "engine/core/ProcessState.h"

namespace {
struct CakeShopStatics {
    engine::Handle<CakeShop> instance;
    bool prizeWaiting = false;
};
CakeShopStatics& S() {
    return engine::ProcessState::Get<CakeShopStatics>();
}
}  // namespace

ENGINE_DESCRIBE(CakeShop, engine::Component)

CakeShop* CakeShop::Instance() {
    return S().instance.get();
}
bool& CakeShop::IsPrizeWating() {
    return S().prizeWaiting;
}
void CakeShop::Awake() {
    S().instance = this;
}
bool CakeShop::PickupMoney() {
    ++pickups_;
    return false;
}
