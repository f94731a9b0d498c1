/*
 * Keeps one total per statistic in memory and mirrors it in PlayerPrefs under the type's name.
 * Load comes first: until it ends, Set changes memory only and Save does nothing, so unread totals
 * are not overwritten. Set offers the new value to the matching achievement line before keeping
 * it, which is how tiers get finished.
 */
#include "features/towns/GameStatistics.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Localization.h"
#include "engine/storage/PlayerPrefs.h"
#include "features/towns/AchievementGroup.h"
#include "features/towns/AchievementsPopUp.h"
#include "foundation/PopUpManager.h"

namespace {
struct GameStatisticsStatics {
    std::array<double, Achievement::kTypeCount> Values_{};
    bool ShowAchievementNotifications_ = false;
    bool loaded = false;
};
GameStatisticsStatics& S() {
    return engine::ProcessState::Get<GameStatisticsStatics>();
}

// Guards the array: a type outside the range is a fatal error, not a stray read.
int Index(Achievement::Type type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= Achievement::kTypeCount)
        engine::Fatal("GameStatistics: no statistic " + std::to_string(i));
    return i;
}

// Exact decimal text: a 32-bit float would round totals past 2^24. A float stored under the key
// still reads.
void Store(Achievement::Type type, double value) {
    char text[40];
    // Seventeen significant digits bring any double back unchanged, and the longest such text fits
    // well within the buffer.
    std::snprintf(text, sizeof text, "%.17g", value);
    engine::PlayerPrefs::SetString(Achievement::TypeName(type), text);
}
double Stored(Achievement::Type type) {
    const char* key = Achievement::TypeName(type);
    const std::string text = engine::PlayerPrefs::GetString(key);
    // No text: the value may be a float, and a negative or non-finite one counts as 0.
    if (text.empty()) {
        const float v = engine::PlayerPrefs::GetFloat(key, 0);
        return std::isfinite(v) && v > 0 ? v : 0;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "12abc" stops at the "a" and is refused. strtod also
    // accepts "inf" and "nan", hence the finite test.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value) || value < 0) {
        engine::Log::Error(std::string("GameStatistics: the stored ") + key + " \"" + text +
                           "\" is not a number; it counts from 0");
        return 0;
    }
    return value;
}
}  // namespace

const char* Achievement::TypeName(Type type) {
    // The order must follow the enum's values. The names are also storage keys, so changing one
    // loses the total saved under it.
    static constexpr const char* kNames[kTypeCount] = {
        "EarnedMoney",          "EarnedGems",          "SpentGems",
        "BoughtCafeterias",     "EarnedPrestigeStars", "HiredWaitresses",
        "UpgradedCoffeeMakers", "BoughtSeats",         "BoughtCups",
        "TappedOnCoffeeMaker",  "ServedCustomers",     "ServedVIP",
        "WatchedAds",           "UsedBoosts"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < kTypeCount ? kNames[i] : "?";
}

void GameStatistics::Load() {
    S().loaded = false;  // a load in a later café of the run must not store the 1 below
    // The first café counts towards its line's next tier; the stored total then replaces the 1.
    Set(Achievement::Type::BoughtCafeterias, 1);
    for (int i = 0; i < Achievement::kTypeCount; ++i)
        S().Values_[i] = Stored(static_cast<Achievement::Type>(i));
    // Raised only after every total is read, since from here on Set and Save write to the store.
    S().loaded = true;
}

void GameStatistics::Save() {
    if (!S().loaded) return;  // nothing read yet: the store holds the truth
    for (int i = 0; i < Achievement::kTypeCount; ++i)
        Store(static_cast<Achievement::Type>(i), S().Values_[i]);
}

double GameStatistics::Get(Achievement::Type type) {
    return S().Values_[Index(type)];
}

// Takes the new total, not an amount to add.
void GameStatistics::Set(Achievement::Type type, double value) {
    const int i = Index(type);
    // Stored as text, such a value would be refused at the next load and the total would restart
    // from 0.
    if (!std::isfinite(value)) {
        engine::Log::Error(std::string("GameStatistics: refused a non-finite ") +
                           Achievement::TypeName(type));
        return;
    }
    // The tier is finished even with notifications off; the flag decides only whether it is
    // logged.
    if (auto* popup = PopUpManager::AchievementsPopUp())
        if (auto* line = popup->GetAchievementGroup(type))
            if (const Achievement* finished = line->TryToFinish(value);
                finished && S().ShowAchievementNotifications_)
                engine::Log::Info("New achievement finished: " +
                                  engine::Localization::GetTranslation(finished->title));
    S().Values_[i] = value;
    if (S().loaded) Store(type, value);
}

bool& GameStatistics::ShowAchievementNotifications_() {
    return S().ShowAchievementNotifications_;
}
bool GameStatistics::loaded() {
    return S().loaded;
}
