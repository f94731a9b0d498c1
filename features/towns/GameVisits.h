#pragma once
#include <vector>

#include "engine/core/Descriptor.h"
#include "engine/platform/DateTime.h"

// The local dates on which the game was opened, oldest first ("GameVisit0", "GameVisit1", ...).
class GameVisits : public engine::Component {
    ENGINE_COMPONENT(GameVisits)
  public:
    const std::vector<engine::DateTime>& Visits() const { return Visits_; }
    void Load();
    void Save() const;
    int ActiveDays() const { return static_cast<int>(Visits_.size()); }
    int ActiveDaysStreak() const;

  private:
    std::vector<engine::DateTime> Visits_;
};
