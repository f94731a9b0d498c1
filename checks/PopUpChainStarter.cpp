/*
 * Instantiates the prefab before calling Show, and just when no PopUp is present, so an existing
 * chain is not doubled.
 */
#include "checks/PopUpChainStarter.h"

#include "engine/core/Engine.h"
#include "foundation/PopUp.h"

namespace Hollowbean {

ENGINE_DESCRIBE(PopUpChainStarter, engine::Component, ENGINE_FIELD(chainPrefab), ENGINE_FIELD(setIndex))

void PopUpChainStarter::Start() {
    if (!PopUp::thisPopup() && chainPrefab) engine::Instantiate(chainPrefab.get());
    PopUp::Show(setIndex, 0);
}

}  // namespace Hollowbean
