#include "foundation/PopUpManager.h"

#include <map>

#include "cafe/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"

ENGINE_DESCRIBE(PopUpManager, engine::Component)

namespace {
struct PopupStatics {
    std::map<int, int> opened;
};
PopupStatics& P() { return engine::ProcessState::Get<PopupStatics>(); }
}  // namespace

PopUpManager* PopUpManager::Instance() { return engine::FindObjectOfType<PopUpManager>(); }

void PopUpManager::Open(PopUpType type) {
    ++P().opened[static_cast<int>(type)];
    if (type == PopUpType::welcome)
        if (auto* gm = Hollowbean::GameManager::Instance()) gm->Evt_WelcomePopupClosed();
}

int PopUpManager::opened(PopUpType type) { return P().opened[static_cast<int>(type)]; }
