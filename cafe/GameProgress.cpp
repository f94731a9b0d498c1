/*
 * Reads and writes the player's saved progress in PlayerPrefs. Town joins a key to a town number,
 * either given or taken from set_CurrentCafe, so the accessors without an index follow the current
 * town, which is 0 until set. Most numeric reads are brought into range by ReadInRange, while
 * setters store values as given. Only the time stamps can be flushed to storage from here; other
 * writes wait for a save made elsewhere.
 */
#include "cafe/GameProgress.h"

#include <algorithm>
#include <limits>
#include <set>

#include "cafe/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/DeviceClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "features/map/Cantor.h"
#include "features/towns/WorldsManager.h"

namespace Hollowbean {

using engine::PlayerPrefs;

// GetStamp returns this date when nothing is stored, so it marks a missing stamp.
const engine::DateTime GameProgress::DEFAULT_DATE = engine::DateTime::Zero();

namespace {
struct ProgressStatics {
    int currentCafe = 0;
    // The same town as currentCafe, kept as text for building keys. set_CurrentCafe writes both;
    // changing one alone would make Town address a different town from the one CurrentCafe
    // reports.
    std::string cafeID = "0";
    // Start of the stretch of play not yet saved; InGameTime counts from here.
    engine::DateTime nowEnter;
    std::set<std::string> warned;  // "key=value" of every out-of-range read already reported
};
ProgressStatics& P() {
    return engine::ProcessState::Get<ProgressStatics>();
}

// With town 3 current, a key "Seats" becomes "Seats3".
std::string Town(const char* key) {
    return key + P().cafeID;
}
// The index is simply joined to the key, so this also serves lists that aren't towns, such as the
// push ids.
std::string Town(const char* key, int index) {
    return key + std::to_string(index);
}

// Booleans are stored as ints 1 and 0.
bool GetBool(const std::string& key, bool def) {
    // The default counts only when the key is missing; any stored number other than 0 reads as
    // true.
    return PlayerPrefs::GetInt(key, def ? 1 : 0) != 0;
}
void SetBool(const std::string& key, bool v) {
    PlayerPrefs::SetInt(key, v ? 1 : 0);
}

// A stored number outside the range its readers can use (an edited or damaged save) would index
// past a table or overflow in arithmetic, so it is brought into range here, with one warning line
// per key and value.
constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr float kMaxFloat = std::numeric_limits<float>::max();
// Counts of steps and sent pushes: each is read in a loop or added to, never near this.
constexpr int kMaxCount = 100000;
// Seven towns' experience summed must still fit an int.
constexpr int kMaxExperience = kMaxInt / 8;
constexpr int kMaxDays = 1000000;
constexpr int kLastCurrency = 7;

// Returns the nearer end of the range: with 0 to 100, a stored -3 reads as 0 and 250 as 100. The
// stored number isn't rewritten, so each read corrects it again, and the warned set keeps the log
// to one line. The default passes through the same check, so it has to lie within the range.
int ReadInRange(const std::string& key, int def, int lo, int hi) {
    const int v = PlayerPrefs::GetInt(key, def);
    if (v >= lo && v <= hi) return v;
    const int fixed = std::clamp(v, lo, hi);
    if (P().warned.insert(key + "=" + std::to_string(v)).second)
        engine::Log::Warning("stored " + key + " " + std::to_string(v) + " is outside " + std::to_string(lo) +
                             ".." + std::to_string(hi) + "; using " + std::to_string(fixed));
    return fixed;
}
// A town must be one of the towns (`first` is the number stored for the first town); anything
// else reads as the first town.
int ReadTown(const std::string& key, int first) {
    const int v = PlayerPrefs::GetInt(key, first);
    // With first 0 and five active towns the range is 0 to 4. A stored 9 then reads as 0, not as
    // 4, because the nearest number would be some unrelated town.
    const int last = first + GameManager::ActiveTownsNumber() - 1;
    if (v >= first && v <= last) return v;
    if (P().warned.insert(key + "=" + std::to_string(v)).second)
        engine::Log::Warning("stored " + key + " " + std::to_string(v) + " names no town (" +
                             std::to_string(first) + ".." + std::to_string(last) + "); using " +
                             std::to_string(first));
    return first;
}
// With kMaxFloat as the upper bound, a stored infinity reads as the largest finite float.
float ReadInRange(const std::string& key, float def, float lo, float hi) {
    const float v = PlayerPrefs::GetFloat(key, def);
    if (v >= lo && v <= hi) return v;
    const float fixed = std::clamp(v, lo, hi);
    if (P().warned.insert(key + "=" + std::to_string(v)).second)
        engine::Log::Warning("stored " + key + " " + std::to_string(v) + " is outside " + std::to_string(lo) +
                             ".." + std::to_string(hi) + "; using " + std::to_string(fixed));
    return fixed;
}

engine::DateTime GetStamp(const std::string& key) {
    const std::string text = PlayerPrefs::GetString(key, "");
    if (text.empty()) return GameProgress::DEFAULT_DATE;
    return engine::DateTime::FromBinaryText(text);
}
// With flush the stamp is saved at once; without it, it can be lost if the game ends before the
// next save.
void SetStamp(const std::string& key, engine::DateTime t, bool flush) {
    PlayerPrefs::SetString(key, t.ToBinaryText());
    if (flush) PlayerPrefs::Save();
}
}  // namespace

int GameProgress::CurrentCafe() {
    return P().currentCafe;
}
// Redirects every accessor without an index to another town. Nothing stored is changed, and the
// number isn't checked here.
void GameProgress::set_CurrentCafe(int value) {
    P().currentCafe = value;
    P().cafeID = std::to_string(value);
}

float GameProgress::BonusTimeEarned() {
    return ReadInRange(TimeBonusKey, 0.0f, 0.0f, kMaxFloat);
}
void GameProgress::set_BonusTimeEarned(float v) {
    PlayerPrefs::SetFloat(TimeBonusKey, v);
}
int GameProgress::GamesPlayed() {
    return ReadInRange(GamesPlayedKey, 0, 0, kMaxInt);
}
void GameProgress::set_GamesPlayed(int v) {
    PlayerPrefs::SetInt(GamesPlayedKey, v);
}
// The single balance that UpdateMoneyAfterAddingCurrencies moves into Dollars and then zeroes.
// Balances by currency are kept under MoneyAmounts.
float GameProgress::MoneyEarned() {
    return ReadInRange(MoneyKey, 0.0f, 0.0f, kMaxFloat);
}
void GameProgress::set_MoneyEarned(float v) {
    PlayerPrefs::SetFloat(MoneyKey, v);
}
// Holds the current gem balance, not a lifetime total: AddGems and SpendGems both write what is
// left.
float GameProgress::GemsEarned() {
    return ReadInRange(GemsKey, 0.0f, 0.0f, kMaxFloat);
}
void GameProgress::set_GemsEarned(float v) {
    PlayerPrefs::SetFloat(GemsKey, v);
}
int GameProgress::CurrentFinishedOnScene() {
    // The town index + 1. A number naming no town is left to the start-up's failsafe; only what
    // would overflow its arithmetic is brought in.
    return ReadInRange(CurrentFinishedOnSceneKey, 1, 0, MaxStoredLevel);
}
void GameProgress::set_CurrentFinishedOnScene(int v) {
    PlayerPrefs::SetInt(CurrentFinishedOnSceneKey, v);
}

// Makes three functions for each level: a getter for the current town, a getter for a given town,
// and a setter for the current town only. Other towns' levels are written by SetUnlockedLevel and
// the prestige functions. A missing key reads as level 0.
#define TOWN_LEVEL(Name, Key)                                       \
    int GameProgress::Get##Name() {                                 \
        return ReadInRange(Town(Key), 0, 0, MaxStoredLevel);        \
    }                                                               \
    int GameProgress::Get##Name(int index) {                        \
        return ReadInRange(Town(Key, index), 0, 0, MaxStoredLevel); \
    }                                                               \
    void GameProgress::Set##Name(int value) {                       \
        PlayerPrefs::SetInt(Town(Key), value);                      \
    }
TOWN_LEVEL(GeneratorLvl, GeneratorLvlKey)
TOWN_LEVEL(TapBoostLvl, TapBoostLvlKey)
TOWN_LEVEL(WaitressLvl, WaitressLvlKey)
TOWN_LEVEL(ManagerLvl, ManagerLvlKey)
TOWN_LEVEL(SeatsLvl, SeatsLvlKey)
TOWN_LEVEL(CoffeeLvl, CoffeeLvlKey)
TOWN_LEVEL(TablesBought, TablesBoughtKey)
#undef TOWN_LEVEL

float GameProgress::GetCustomerSpawnRate() {
    return ReadInRange(Town(CustomerSpawnRateKey), 2.0f, 0.0f, kMaxFloat);
}
void GameProgress::SetCustomerSpawnRate(float v) {
    PlayerPrefs::SetFloat(Town(CustomerSpawnRateKey), v);
}

// Tests that the key exists, not what it holds, so a town stored as false also counts here.
// GetIsUnlockedLevelOnIndex reads the value instead.
bool GameProgress::IsCafeUnlocked(int i) {
    return PlayerPrefs::HasKey(Town(UnlockedLevelsKey, i));
}
// Town 0 is open without any stored key; IsCafeUnlocked makes no such exception.
bool GameProgress::GetIsUnlockedLevelOnIndex(int i) {
    return i == 0 || GetBool(Town(UnlockedLevelsKey, i), false);
}
bool GameProgress::GetIsNextUnlockedLevel() {
    return GetBool(Town(UnlockedLevelsKey, CurrentCafe() + 1), false);
}

// Writes the same starting level over the town's generator, waitress, seat and tap-boost levels,
// so calling it for a town already in play replaces those levels. Manager, coffee and table levels
// are left as they were.
void GameProgress::SetUnlockedLevel(bool value, int startLevelBoost, int indexMap) {
    SetBool(Town(UnlockedLevelsKey, indexMap), value);
    PlayerPrefs::SetInt(Town(GeneratorLvlKey, indexMap), startLevelBoost);
    PlayerPrefs::SetInt(Town(WaitressLvlKey, indexMap), startLevelBoost);
    PlayerPrefs::SetInt(Town(SeatsLvlKey, indexMap), startLevelBoost);
    PlayerPrefs::SetInt(Town(TapBoostLvlKey, indexMap), startLevelBoost);
}

void GameProgress::SaveTimeStampForCafeExit(DateTime t, bool flush) {
    const std::string key = Town(DateTimeExitCafeKey);
    // The exit time never moves back: with 12:00 stored, a save for 11:50 is dropped. Such a call
    // also skips the flush, even when one was asked for.
    if (PlayerPrefs::HasKey(key) && GetStamp(key) > t) return;
    SetStamp(key, t, flush);
}
GameProgress::DateTime GameProgress::GetTimeStampForCafeExit() {
    return GetStamp(Town(DateTimeExitCafeKey));
}
// This stamp and the three setters after it are flushed at once, with no choice for the caller.
void GameProgress::SaveTimeStampForEndBoostForAd(DateTime t, int w) {
    SetStamp(Town(DateTimeEndBoostForAd, w), t, true);
}
void GameProgress::SaveTimeStampForEndManagerTime(DateTime t, int w) {
    SetStamp(Town(DateTimeEndManagerTime, w), t, true);
}
void GameProgress::SaveTimeStampForCakeShopTime(DateTime t, int w) {
    SetStamp(Town(DateTimeStartCakeShopCountTime, w), t, true);
}
void GameProgress::SaveTimeStampForCoffeeToGoTime(DateTime t, int w) {
    SetStamp(Town(DateTimeStartCoffeeToGoCountTime, w), t, true);
}
GameProgress::DateTime GameProgress::GetTimeStampForEndBoostForAd(int w) {
    return GetStamp(Town(DateTimeEndBoostForAd, w));
}
GameProgress::DateTime GameProgress::GetTimeStampForEndManagerTime(int w) {
    return GetStamp(Town(DateTimeEndManagerTime, w));
}
GameProgress::DateTime GameProgress::GetTimeStampForCakeShopTime(int w) {
    return GetStamp(Town(DateTimeStartCakeShopCountTime, w));
}
GameProgress::DateTime GameProgress::GetTimeStampForCoffeeToGoTime(int w) {
    return GetStamp(Town(DateTimeStartCoffeeToGoCountTime, w));
}
void GameProgress::SetManagerEndFullTime(DateTime t, int w, bool flush) {
    SetStamp(Town(ManagerEndFullTime, w), t, flush);
}
GameProgress::DateTime GameProgress::GetManagerEndFullTime(int w) {
    return GetStamp(Town(ManagerEndFullTime, w));
}
// Not flushed, unlike SaveTimeStampForEndBoostForAd, which keeps a separate stamp for each town.
void GameProgress::SetBoostForAdTime(DateTime t) {
    SetStamp(BoostForAdTimeKey, t, false);
}
GameProgress::DateTime GameProgress::GetBoostForAdTime() {
    return GetStamp(BoostForAdTimeKey);
}
void GameProgress::ResetBoostForAdTime() {
    PlayerPrefs::DeleteKey(BoostForAdTimeKey);
}
void GameProgress::SetHappyHoursFinishDate(DateTime t) {
    SetStamp(HappyHoursFinishDate, t, false);
}
GameProgress::DateTime GameProgress::GetHappyHoursFinishDate() {
    return GetStamp(HappyHoursFinishDate);
}
void GameProgress::ResetHappyhoursFinishDate() {
    PlayerPrefs::DeleteKey(HappyHoursFinishDate);
}

bool GameProgress::IsTutorialFinished() {
    return GetBool(TutorialFinishedKey, false);
}
void GameProgress::SetTutorialFinished(bool v) {
    SetBool(TutorialFinishedKey, v);
}
bool GameProgress::IsPrestigeTutorialFinished() {
    return GetBool(PrestigeTutorialFinishedKey, false);
}
void GameProgress::SetPrestigeTutorialFinished(bool v) {
    SetBool(PrestigeTutorialFinishedKey, v);
}
bool GameProgress::IsBoostTutorialFinish() {
    return GetBool(BoostTutorialFinishedKey, false);
}
void GameProgress::SetBoostTutorialFinish(bool v) {
    SetBool(BoostTutorialFinishedKey, v);
}
bool GameProgress::GetWorldVisitedBefore() {
    return GetBool(Town(VisitedKey), false);
}
void GameProgress::SetWorldVisitedBefore() {
    SetBool(Town(VisitedKey), true);
}
// Music, sounds and notifications all default to true, so they are on until the player turns them
// off.
bool GameProgress::GetMusicSettings() {
    return GetBool(MusicSettingsKey, true);
}
void GameProgress::SetMusicSettings(bool v) {
    SetBool(MusicSettingsKey, v);
}
bool GameProgress::GetSoundsSettings() {
    return GetBool(SoundsSettingsKey, true);
}
void GameProgress::SetSoundsSettings(bool v) {
    SetBool(SoundsSettingsKey, v);
}
bool GameProgress::GetNotificationsEnabled() {
    return GetBool(NotificationsEnabled, true);
}
void GameProgress::SetNotificationsEnabled(bool v) {
    SetBool(NotificationsEnabled, v);
}
bool GameProgress::GetManagerTimeLastStep() {
    return GetBool(ManagerTimeLastStep, false);
}
void GameProgress::SetManagerTimeLastStep(bool v) {
    SetBool(ManagerTimeLastStep, v);
}
// Defaults to true, so a new save has nothing waiting to be collected.
bool GameProgress::GetHappyHoursIsCurrentCollected() {
    return GetBool(HappyHoursIsCurrentCollected, true);
}
void GameProgress::SetHappyHoursIsCurrentCollected(bool v) {
    SetBool(HappyHoursIsCurrentCollected, v);
}
int GameProgress::GetHappyHoursCurrentStep() {
    return ReadInRange(HappyHoursCurrentStep, 0, 0, kMaxCount);
}
void GameProgress::SetHappyHoursCurrentStep(int v) {
    PlayerPrefs::SetInt(HappyHoursCurrentStep, v);
}
int GameProgress::GetBoostForAdSteps() {
    return ReadInRange(BoostForAdStepsKey, 0, 0, kMaxCount);
}
void GameProgress::SetBoostForAdSteps(int v) {
    PlayerPrefs::SetInt(BoostForAdStepsKey, v);
}
void GameProgress::ResetBoostForAdSteps() {
    PlayerPrefs::DeleteKey(BoostForAdStepsKey);
}
// Numbered from 0; a stored number that names no active town reads as the first town.
int GameProgress::GetLastCity() {
    return ReadTown(LastCityKey, 0);
}
void GameProgress::SetLastCity(int id) {
    PlayerPrefs::SetInt(LastCityKey, id);
}
// True for any town without reading the save, as is GetCakeShopBought; of these three purchases
// only CoffeeToGoBought is stored.
bool GameProgress::GetIdleManagerBought(int) {
    return true;
}
bool GameProgress::GetCakeShopBought(int) {
    return true;
}
bool GameProgress::GetCoffeeToGoBought(int w) {
    return GetBool(Town(CoffeeToGoBought, w), false);
}
void GameProgress::SetCoffeeToGoBought(bool v, int w) {
    SetBool(Town(CoffeeToGoBought, w), v);
}

// The upper limit depends on the town, because the level is used to pick that town's data and a
// level past its last entry would find none.
int GameProgress::GetPrestigeLevel(int t) {
    return ReadInRange(Town(PrestigeKey, t), 0, 0, LastPrestigeLevel(t));
}
// A town with four data entries allows levels 0 to 3, or fewer if MaxPrestigeLevel is lower. While
// the game manager or its catalogue is missing, or the town is unknown or has no data, the answer
// is MaxPrestigeLevel, so the limit can tighten once the catalogue is there.
int GameProgress::LastPrestigeLevel(int t) {
    const GameManager* gm = GameManager::Instance();
    const WorldsManager* worlds = gm ? gm->WorldsManager() : nullptr;
    if (!worlds || !worlds->AllWorlds()) return MaxPrestigeLevel;
    const auto& info = worlds->AllWorlds()->WorldsInfo();
    if (t < 0 || t >= static_cast<int>(info.size()) || info[t].WorldData().empty()) return MaxPrestigeLevel;
    return std::min(MaxPrestigeLevel, static_cast<int>(info[t].WorldData().size()) - 1);
}
void GameProgress::SetPrestigeLevel(int v, int t) {
    PlayerPrefs::SetInt(Town(PrestigeKey, t), v);
}
void GameProgress::ResetPrestigeLevel(int t) {
    PlayerPrefs::DeleteKey(Town(PrestigeKey, t));
}

int GameProgress::GetAllStarsFromPrestige() {
    int sum = 0;
    for (int i = 0; i < GameManager::ActiveTownsNumber(); ++i) sum += GetPrestigeLevel(i);
    return sum;
}

// A missing key reads as 1, so after ResetCafeExperience a town is back at 1, not at 0.
int GameProgress::GetCafeExperience(int t) {
    return ReadInRange(Town(CafeExperienceKey, t), 1, 0, kMaxExperience);
}
void GameProgress::SetCafeExperience(int v, int t) {
    PlayerPrefs::SetInt(Town(CafeExperienceKey, t), v);
}
void GameProgress::ResetCafeExperience(int t) {
    PlayerPrefs::DeleteKey(Town(CafeExperienceKey, t));
}

// Each town is capped at 268,435,455, so even eight towns add up to 2,147,483,640 and still fit an
// int.
int GameProgress::GetAllCafeExperience() {
    int sum = 0;
    for (int i = 0; i < GameManager::ActiveTownsNumber(); ++i) sum += GetCafeExperience(i);
    return sum;
}

// Rebuilds fame from progress: the experience of every prestige level already completed, plus each
// town's present experience. Before the tutorial is finished it is simply 1.
float GameProgress::GetDefaultFameValue() {
    if (!IsTutorialFinished()) return 1;
    long long sum = 0;
    GameManager* gm = GameManager::Instance();
    for (int t = 0; t < GameManager::ActiveTownsNumber(); ++t) {
        // Without a catalogue the completed levels can't be priced, so only the present experience
        // counts.
        if (!gm || !gm->WorldsManager()) break;
        // Starts below the current level, which isn't completed yet: a town at level 2 adds the
        // experience of levels 1 and 0, and a town at level 0 adds none.
        for (int p = GetPrestigeLevel(t) - 1; p >= 0; --p)
            sum += gm->WorldsManager()->GetWorldData(t, p)->PrestigeExperience();
    }
    sum += GetAllCafeExperience();
    return static_cast<float>(sum);
}

// The rebuilt value is used only while no fame is stored, and it isn't saved here. A stored 0 is
// kept as 0.
float GameProgress::GetCafeFame() {
    if (!PlayerPrefs::HasKey(CafeFameKey)) return GetDefaultFameValue();
    return ReadInRange(CafeFameKey, 0.0f, 0.0f, kMaxFloat);
}
void GameProgress::SetCafeFame(float v) {
    PlayerPrefs::SetFloat(CafeFameKey, v);
}
// Each star adds a half: three stars give 1 + 0.5 * 3 = 2.5. The result is stored, not worked out
// on reading, so it has to be called again whenever a prestige level changes.
void GameProgress::SetCafeFameMultiplier() {
    PlayerPrefs::SetFloat(CafeFameMultiplierKey, 1.0f + 0.5f * static_cast<float>(GetAllStarsFromPrestige()));
}
float GameProgress::GetCafeFameMultiplier() {
    return ReadInRange(CafeFameMultiplierKey, 1.0f, 1.0f, kMaxFloat);
}

int GameProgress::GetRewardMoneyToClaim() {
    return ReadInRange(RewardMoneyToClaimKey, 0, 0, kMaxInt);
}
int GameProgress::GetRewardGemsToClaim() {
    return ReadInRange(RewardGemsToClaimKey, 0, 0, kMaxInt);
}
int GameProgress::GetRewardModeToClaim() {
    return PlayerPrefs::GetInt(RewardModeToClaimKey, 0);
}
// Limited to 0 to 7 before the cast, so a stored 9 becomes currency 7 and not a value outside that
// range.
Currency GameProgress::GetRewardCurrency() {
    return static_cast<Currency>(ReadInRange(RewardCurrencyKey, 0, 0, kLastCurrency));
}
void GameProgress::SetRewardMoneyToClaim(int v) {
    PlayerPrefs::SetInt(RewardMoneyToClaimKey, v);
}
void GameProgress::SetRewardGemsToClaim(int v) {
    PlayerPrefs::SetInt(RewardGemsToClaimKey, v);
}
void GameProgress::SetRewardModeToClaim(int v) {
    PlayerPrefs::SetInt(RewardModeToClaimKey, v);
}
void GameProgress::SetRewardCurrency(Currency v) {
    PlayerPrefs::SetInt(RewardCurrencyKey, static_cast<int>(v));
}
void GameProgress::ResetRewardMoneyToClaim() {
    PlayerPrefs::DeleteKey(RewardMoneyToClaimKey);
}
void GameProgress::ResetRewardGemsToClaim() {
    PlayerPrefs::DeleteKey(RewardGemsToClaimKey);
}
void GameProgress::ResetRewardModeToClaim() {
    PlayerPrefs::DeleteKey(RewardModeToClaimKey);
}
void GameProgress::ResetRewardCurrency() {
    PlayerPrefs::DeleteKey(RewardCurrencyKey);
}
// Needed because GetRewardCurrency answers 0 both for a missing key and for a stored 0.
bool GameProgress::IsRewardCurrencyDefined() {
    return PlayerPrefs::HasKey(RewardCurrencyKey);
}

// Takes a currency number and converts it to the town slot the amount is stored under.
// GetMoneyAmounts takes the slot itself, so passing a currency number there can read another
// town's money.
void GameProgress::SetMoneyAmounts(int v, int currencyId) {
    const int slot = Cantor::CurrencyToWorldId(static_cast<Currency>(currencyId));
    PlayerPrefs::SetInt(Town(MoneyAmounts, slot), v);
}
int GameProgress::GetMoneyAmounts(int index) {
    return ReadInRange(Town(MoneyAmounts, index), 0, 0, kMaxInt);
}
int GameProgress::GetCantorCommission() {
    return PlayerPrefs::GetInt(CantorCommission, 0);
}
void GameProgress::SetCantorCommission(int v) {
    PlayerPrefs::SetInt(CantorCommission, v);
}

int GameProgress::GetRemoteNotificationTextIndex(const std::string& n, const std::string& t) {
    return PlayerPrefs::GetInt(RemoteNotificationTextIndexKey + n + t, 0);
}
void GameProgress::SetRemoteNotificationTextIndex(const std::string& n, const std::string& t, int v) {
    PlayerPrefs::SetInt(RemoteNotificationTextIndexKey + n + t, v);
}
// The index isn't wrapped here, so whoever picks a text with it has to bring it into the range of
// the list.
void GameProgress::IncrementRemoteNotificationTextIndex(const std::string& n, const std::string& t) {
    SetRemoteNotificationTextIndex(n, t, GetRemoteNotificationTextIndex(n, t) + 1);
}

// Stores the date in parts down to the minute; 12:30:45 comes back from GetCantorOfferDelay as
// 12:30:00.
void GameProgress::SetCantorOfferDelay(DateTime t) {
    const std::string k = CantorOfferDelay;
    PlayerPrefs::SetInt(k + "_year", t.Year());
    PlayerPrefs::SetInt(k + "_month", t.Month());
    PlayerPrefs::SetInt(k + "_day", t.Day());
    PlayerPrefs::SetInt(k + "_hour", t.Hour());
    PlayerPrefs::SetInt(k + "_minute", t.Minute());
}

GameProgress::DateTime GameProgress::GetCantorOfferDelay() {
    const DateTime now = engine::DateTimeNow();
    // Yesterday supplies the missing date parts and the present time the missing hour and minute,
    // so with nothing stored the delay reads as already past.
    const DateTime y = now.AddDays(-1);
    const std::string k = CantorOfferDelay;
    const int year = PlayerPrefs::GetInt(k + "_year", y.Year());
    const int month = PlayerPrefs::GetInt(k + "_month", y.Month());
    const int day = PlayerPrefs::GetInt(k + "_day", y.Day());
    const int hour = PlayerPrefs::GetInt(k + "_hour", now.Hour());
    const int minute = PlayerPrefs::GetInt(k + "_minute", now.Minute());
    // Parts stored apart can name no real date (29 February of another year): clamp the day rather
    // than fail, so the offer is at worst a day early.
    if (auto t = DateTime::TryFromParts(year, month, day, hour, minute, 0)) return *t;
    // Every month has a 28th, so the search needs to go no lower: 31 April becomes 30 April, and
    // 30 February tries 29 and then 28.
    for (int d = day - 1; d >= 28; --d)
        if (auto t = DateTime::TryFromParts(year, month, d, hour, minute, 0)) return *t;
    // Reached when no day can help, for instance with a stored month of 13 or hour of 25; the
    // delay then reads as past.
    return y;
}

// Appends to the list: with a count of 2, the id goes under index 2 and the count becomes 3. The
// count is raised last, so it doesn't cover an entry that hasn't been written.
void GameProgress::SetPushId(int id) {
    const int n = PlayerPrefs::GetInt(PushesCount, 0);
    PlayerPrefs::SetInt(Town(PushId, n), id);
    PlayerPrefs::SetInt(PushesCount, PlayerPrefs::GetInt(PushesCount, 0) + 1);
}

// Returns the ids in the order they were added; an entry missing from the save comes back as 0.
std::vector<int> GameProgress::GetPushesIds() {
    std::vector<int> ids;
    const int n = ReadInRange(PushesCount, 0, 0, kMaxCount);
    for (int i = 0; i < n; ++i) ids.push_back(PlayerPrefs::GetInt(Town(PushId, i), 0));
    return ids;
}

// The count says how many entries exist, so it is deleted last. Removing it first would leave the
// ids behind with nothing to find them by.
void GameProgress::ResetPushesIds() {
    for (int i = 0, n = ReadInRange(PushesCount, 0, 0, kMaxCount); i < n; ++i)
        PlayerPrefs::DeleteKey(Town(PushId, i));
    PlayerPrefs::DeleteKey(PushesCount);
}

void GameProgress::StartCountingTimeInGame() {
    // Has to run before play time is read; until then nowEnter holds no starting moment for
    // InGameTime to count from.
    P().nowEnter = engine::DateTimeNow();
}

GameProgress::TimeSpan GameProgress::InGameTime() {
    const std::string k = InGameTimeKey;
    // Each part is limited on its own, so a damaged minute value of 90 reads as 59 and doesn't
    // spill into the hours.
    const TimeSpan stored =
        TimeSpan::FromParts(ReadInRange(k + "day", 0, 0, kMaxDays), ReadInRange(k + "hours", 0, 0, 23),
                            ReadInRange(k + "minutes", 0, 0, 59), ReadInRange(k + "seconds", 0, 0, 59));
    // Adds the running stretch to the saved total: 1 h 30 min stored and 45 minutes since nowEnter
    // give 2 h 15 min. Nothing is written, so it can be called at any time.
    return (engine::DateTimeNow() - P().nowEnter) + stored;
}

void GameProgress::SaveInGameTime() {
    // The total is taken before nowEnter moves. Moved first, the running stretch would be lost;
    // not moved at all, it would be counted again on the next read.
    const TimeSpan s = InGameTime();
    P().nowEnter = engine::DateTimeNow();
    const std::string k = InGameTimeKey;
    PlayerPrefs::SetInt(k + "day", static_cast<int>(s.Days()));
    PlayerPrefs::SetInt(k + "hours", s.Hours());
    PlayerPrefs::SetInt(k + "minutes", s.Minutes());
    PlayerPrefs::SetInt(k + "seconds", s.Seconds());
}

void GameProgress::ResetInGameTime() {
    // The running stretch is dropped as well; clearing only the stored parts would leave the time
    // since nowEnter in the total.
    P().nowEnter = engine::DateTimeNow();
    const std::string k = InGameTimeKey;
    for (const char* part : {"day", "hours", "minutes", "seconds"}) PlayerPrefs::SetInt(k + part, 0);
}

// Clears the global progress keys and the numbered keys 0 to 19, whatever the number of active
// towns. Settings, prestige levels, experience and fame aren't in these lists and stay. Balances
// the game manager holds in memory aren't touched either, so they remain until InitMoney runs
// again.
void GameProgress::ResetProgress() {
    engine::Log::Info("reset");
    for (const char* key : {TimeBonusKey, GamesPlayedKey, MoneyKey, GemsKey, CurrentFinishedOnSceneKey,
                            TutorialFinishedKey, BoostForAdStepsKey, BoostForAdTimeKey, ManagerTimeLastStep,
                            HappyHoursCurrentStep, HappyHoursFinishDate, RewardMoneyToClaimKey,
                            RewardGemsToClaimKey, RewardModeToClaimKey, CantorCommission})
        PlayerPrefs::DeleteKey(key);
    ResetPushesIds();
    ResetInGameTime();
    for (int i = 0; i < 20; ++i)
        for (const char* key : {CoffeeLvlKey, GeneratorLvlKey, TapBoostLvlKey, WaitressLvlKey, ManagerLvlKey,
                                CustomerSpawnRateKey, TablesBoughtKey, UnlockedLevelsKey, DateTimeExitCafeKey,
                                SeatsLvlKey, VisitedKey, "TutorialStepFinished", MoneyAmounts})
            PlayerPrefs::DeleteKey(Town(key, i));
}

// Trades a town's levels for one more star, up to the town's last level: where that is 3, a town
// at 2 goes to 3 and a town at 3 stays there. The unlock key, the visited flag and the money
// aren't in the list and survive.
void GameProgress::ResetForPrestige(int town) {
    for (const char* key : {CoffeeLvlKey, GeneratorLvlKey, TapBoostLvlKey, WaitressLvlKey, ManagerLvlKey,
                            CustomerSpawnRateKey, TablesBoughtKey, DateTimeExitCafeKey, SeatsLvlKey})
        PlayerPrefs::DeleteKey(Town(key, town));
    // A star past the last level of the town's tables would leave the café without an economy.
    SetPrestigeLevel(std::min(GetPrestigeLevel(town) + 1, LastPrestigeLevel(town)), town);
    // Has to follow SetPrestigeLevel, because it adds up the stored stars, including the new one.
    SetCafeFameMultiplier();
    PrepareCityForPlayAfterPrestige(town);
}

// Sets the levels to 1 because the keys were just deleted and would otherwise read as 0. The
// manager level, spawn rate and exit time aren't set here, so after ResetForPrestige they stay at
// their defaults.
void GameProgress::PrepareCityForPlayAfterPrestige(int town) {
    for (const char* key :
         {CoffeeLvlKey, GeneratorLvlKey, TapBoostLvlKey, WaitressLvlKey, TablesBoughtKey, SeatsLvlKey})
        PlayerPrefs::SetInt(Town(key, town), 1);
}

}  // namespace Hollowbean
