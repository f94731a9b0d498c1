/*
 * Finds a statistic's achievement line by its type number and switches the visible screen on and
 * off.
 */
#include "features/towns/AchievementsPopUp.h"

#include "engine/core/GameObject.h"
#include "features/towns/AchievementGroup.h"

ENGINE_DESCRIBE(AchievementsPopUp, PopUpWidget, ENGINE_FIELD(PopUp_), ENGINE_FIELD(Achievements_),
                ENGINE_FIELD(AchievementGroups_))

AchievementGroup* AchievementsPopUp::GetAchievementGroup(Achievement::Type type) const {
    const int i = static_cast<int>(type);
    // A list shorter than the types is allowed; callers must check for null, also because an
    // entry's handle may be empty.
    if (i < 0 || i >= static_cast<int>(AchievementGroups_.size())) return nullptr;
    return AchievementGroups_[i].get();
}

void AchievementsPopUp::Show() {
    if (auto* popup = PopUp_.get()) popup->SetActive(true);
}

void AchievementsPopUp::Hide() {
    if (auto* popup = PopUp_.get()) popup->SetActive(false);
}
