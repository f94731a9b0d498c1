#include "features/towns/Prestige.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"

ENGINE_DESCRIBE(Prestige, PopUpWidget)

bool Prestige::IsUpgradeAvailable() const {
    auto* gm = Hollowbean::GameManager::Instance();
    if (!gm) return false;
    const int town = Hollowbean::GameManager::CurrentWorld();
    return Hollowbean::GameProgress::GetPrestigeLevel(town) < 3 &&
           Hollowbean::GameProgress::GetCafeExperience(town) >= gm->GetPrestigeExperienceLevelCost();
}
