#include "foundation/CaffeeReferences.h"

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "features/Cantor.h"
#include "features/FeatureServices.h"
#include "foundation/PopUpManager.h"
#include "services/Agreements.h"

ENGINE_DESCRIBE(CaffeeReferences, engine::Component, ENGINE_FIELD(popups_), ENGINE_FIELD(agreements_),
                ENGINE_FIELD(boostController_), ENGINE_FIELD(cantor_), ENGINE_FIELD(pathOfFame_),
                ENGINE_FIELD(CakeShop_), ENGINE_FIELD(CoffeeToGo_))

namespace {
struct RegistryStatics {
    engine::Handle<CaffeeReferences> Instance;
};
}  // namespace

CaffeeReferences* CaffeeReferences::Instance() { return engine::ProcessState::Get<RegistryStatics>().Instance.get(); }

::PopUpManager* CaffeeReferences::PopUpManager() const { return popups_.get(); }
::Agreements* CaffeeReferences::Agreements() const { return agreements_.get(); }
::BoostController* CaffeeReferences::BoostController() const { return boostController_.get(); }
::Cantor* CaffeeReferences::Cantor() const { return cantor_.get(); }
::PathOfFame* CaffeeReferences::PathOfFame() const { return pathOfFame_.get(); }
::CakeShop* CaffeeReferences::CakeShop() const { return CakeShop_.get(); }
::CoffeeToGo* CaffeeReferences::CoffeeToGo() const { return CoffeeToGo_.get(); }

void CaffeeReferences::Awake() {
    auto& s = engine::ProcessState::Get<RegistryStatics>();
    if (s.Instance) {  // a registry of this scene is live: this one goes
        engine::Destroy(gameObject());
        return;
    }
    s.Instance = this;
}
