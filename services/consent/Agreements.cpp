#include "services/consent/Agreements.h"

#include "foundation/PopUpManager.h"

ENGINE_DESCRIBE(Agreements, engine::Component)

engine::Routine Agreements::ShowAgreements() {
    co_await engine::NextFrame();
    PopUpManager::Open(PopUpManager::PopUpType::welcome);
}
