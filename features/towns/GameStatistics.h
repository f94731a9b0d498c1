#pragma once
#include "features/towns/Achievement.h"

// Stand-in until the achievements arrive: one statistic per kind, kept in memory, never saved.
class GameStatistics {
  public:
    static void Load();
    static void Save();
    static float Get(Achievement::Type type);
    static void Set(Achievement::Type type, float value);
    static int loads();
    static int saves();
};
