/*
 * Keeps the dates of visits, oldest first, and counts the current run of consecutive days. Load
 * adds today once in memory; Save must follow for it to last.
 */
#include "features/towns/GameVisits.h"

#include "engine/platform/DeviceClock.h"
#include "engine/storage/PlayerPrefs.h"

ENGINE_DESCRIBE(GameVisits, engine::Component)

void GameVisits::Load() {
    Visits_.clear();
    for (int i = 0;; ++i) {
        // Keys run from 0 without gaps, as the first absent number ends the list.
        const std::string key = "GameVisit" + std::to_string(i);
        if (!engine::PlayerPrefs::HasKey(key)) break;
        const std::string text = engine::PlayerPrefs::GetString(key);
        const auto date = engine::DateTime::ParseDefaultText(text);
        if (!date) {
            engine::Log::Error("Invalid date with key: " + key + " and value: " + text);
            return;  // today is not added either
        }
        Visits_.push_back(*date);
    }
    const engine::DateTime today = engine::DateTimeToday();
    if (Visits_.empty() || !(Visits_.back() == today)) Visits_.push_back(today);
}

void GameVisits::Save() const {
    for (size_t i = 0; i < Visits_.size(); ++i)
        engine::PlayerPrefs::SetString("GameVisit" + std::to_string(i), Visits_[i].ToDefaultText());
}

int GameVisits::ActiveDaysStreak() const {
    if (Visits_.size() < 2) return 1;
    int streak = 1;
    // Walks back from the newest visit until a gap: the 1st, 2nd, 4th and 5th of a month give 2.
    // Comparing by AddDays carries the run across month ends.
    for (size_t i = Visits_.size() - 1; i > 0; --i) {
        if (Visits_[i - 1].Date().AddDays(1) == Visits_[i].Date())
            ++streak;
        else
            break;
    }
    return streak;
}
