/*
 * Decides whether the happy hours deserve a notification, testing the steps first, then the world,
 * then the seats and tutorial.
 */
#include "features/boosts/HappyHours.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "shell/MenuHud.h"

ENGINE_DESCRIBE(HappyHours, PopUpWidget, ENGINE_FIELD(currentStep_), ENGINE_FIELD(lastStep_))

bool HappyHours::IsAvailableForNotification() const {
    if (currentStep_ >= lastStep_) return false;
    if (Hollowbean::GameManager::CurrentWorld() != 0) return true;
    auto* menu = PopUpManager::GetPopUpObject(PopUpManager::PopUpType::menu);
    auto* controller = menu ? menu->GetComponent<MenuController>() : nullptr;
    // Without a menu controller the bar is 6 seats, so a level of 5 gives false.
    const int needed = controller ? controller->SeatsToHHNotification() : 6;
    return Hollowbean::GameProgress::GetSeatsLvl(0) >= needed &&
           Hollowbean::GameProgress::IsBoostTutorialFinish();
}
