#include "foundation/CaffeeReferences.h"

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "features/Cantor.h"

ENGINE_DESCRIBE(CaffeeReferences, engine::Component, ENGINE_FIELD(cantor_))

namespace {
struct RegistryStatics {
    engine::Handle<CaffeeReferences> Instance;
};
}  // namespace

CaffeeReferences* CaffeeReferences::Instance() { return engine::ProcessState::Get<RegistryStatics>().Instance.get(); }

void CaffeeReferences::Awake() {
    auto& s = engine::ProcessState::Get<RegistryStatics>();
    if (s.Instance) {
        engine::Destroy(gameObject());
        return;
    }
    s.Instance = this;
}
