#pragma once
#include <vector>

#include "features/towns/Achievement.h"
#include "foundation/PopUpWidget.h"

class AchievementGroup;

// The achievements screen: one line per statistic, entry i the line of type i. Its object stays
// active; showing and hiding switch only the visible screen.
class AchievementsPopUp : public PopUpWidget {
    ENGINE_COMPONENT(AchievementsPopUp)
  public:
    engine::Handle<engine::GameObject> PopUp_;
    engine::Handle<engine::GameObject> Achievements_;  // the lines' holder (not read)
    std::vector<engine::Handle<AchievementGroup>> AchievementGroups_;

    // Null for a type without a line.
    AchievementGroup* GetAchievementGroup(Achievement::Type type) const;
    void SortAchievements() {}

    void Show() override;
    void Hide() override;
};
