#pragma once
#include "features/towns/Achievement.h"

// The fourteen lifetime statistics. Kept as doubles, so that +1 steps still count past 2^24; each
// change is written to the store at once (the frame's commit), so a crash loses none.
class GameStatistics {
  public:
    // Reads every statistic from the store; before that, changes stay in memory only (a load
    // replaces them), so an early change never overwrites a stored total.
    static void Load();
    static void Save();
    static double Get(Achievement::Type type);
    // Lets the statistic's achievement line finish its next tier, then keeps the value.
    static void Set(Achievement::Type type, double value);

    static bool& ShowAchievementNotifications_();
    static bool loaded();
};
