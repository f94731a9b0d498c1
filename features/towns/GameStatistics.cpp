#include "features/towns/GameStatistics.h"

#include <cmath>
#include <map>
#include <utility>

#include "engine/core/ProcessState.h"
#include "engine/storage/PlayerPrefs.h"

namespace {
struct GameStatisticsStatics {
    std::map<Achievement::Type, float> statistics;
    int loads = 0;
    int saves = 0;
};
GameStatisticsStatics& S() {
    return engine::ProcessState::Get<GameStatisticsStatics>();
}

// Each statistic is stored as a float under its kind's name.
constexpr std::pair<Achievement::Type, const char*> kStatisticKeys[] = {
    {Achievement::Type::EarnedMoney, "EarnedMoney"},
    {Achievement::Type::EarnedGems, "EarnedGems"},
    {Achievement::Type::SpentGems, "SpentGems"},
    {Achievement::Type::BoughtCafeterias, "BoughtCafeterias"},
    {Achievement::Type::HiredWaitresses, "HiredWaitresses"},
    {Achievement::Type::UpgradedCoffeeMakers, "UpgradedCoffeeMakers"},
    {Achievement::Type::BoughtSeats, "BoughtSeats"},
    {Achievement::Type::BoughtCups, "BoughtCups"},
    {Achievement::Type::TappedOnCoffeeMaker, "TappedOnCoffeeMaker"},
    {Achievement::Type::ServedCustomers, "ServedCustomers"},
};
const char* StatisticKey(Achievement::Type type) {
    for (const auto& [t, key] : kStatisticKeys)
        if (t == type) return key;
    return nullptr;
}
}  // namespace

void GameStatistics::Load() {
    ++S().loads;
    for (const auto& [type, key] : kStatisticKeys) {
        const float v = engine::PlayerPrefs::GetFloat(key, 0);
        S().statistics[type] = std::isfinite(v) && v > 0 ? v : 0;
    }
}
void GameStatistics::Save() {
    ++S().saves;
    for (const auto& [type, value] : S().statistics)
        if (const char* key = StatisticKey(type)) engine::PlayerPrefs::SetFloat(key, value);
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
    // Written as it changes, so a crash keeps it like every other value play changes.
    if (const char* key = StatisticKey(type)) engine::PlayerPrefs::SetFloat(key, value);
}
