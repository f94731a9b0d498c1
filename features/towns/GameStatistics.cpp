#include "features/towns/GameStatistics.h"

#include <map>

#include "engine/core/ProcessState.h"

namespace {
struct GameStatisticsStatics {
    std::map<Achievement::Type, float> statistics;
    int loads = 0;
    int saves = 0;
};
GameStatisticsStatics& S() {
    return engine::ProcessState::Get<GameStatisticsStatics>();
}
}  // namespace

void GameStatistics::Load() {
    ++S().loads;
}
void GameStatistics::Save() {
    ++S().saves;
}
int GameStatistics::loads() {
    return S().loads;
}
int GameStatistics::saves() {
    return S().saves;
}
float GameStatistics::Get(Achievement::Type type) {
    const auto it = S().statistics.find(type);
    return it == S().statistics.end() ? 0 : it->second;
}
void GameStatistics::Set(Achievement::Type type, float value) {
    S().statistics[type] = value;
}
