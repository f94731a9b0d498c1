/*
 * Gives the rest of the game a typed way to read and write its saved values. The class is made up
 * of static functions and constants and declares no per-object data, so what one caller stores is
 * what the next caller reads, under the key texts listed first. Level reads come in two forms, for
 * the current town or for a given one, while the matching level writes take no town. Code that has
 * to write a level for another town must therefore make that town current first. Prestige,
 * experience and the timed offers take the town as an argument instead.
 */
#pragma once
#include <string>
#include <vector>

#include "cafe/Currency.h"
#include "engine/platform/DateTime.h"

namespace Hollowbean {

// The save format of the game: one typed operation per stored value over the preference store.
// Per-town keys append the town index in decimal ("SeatsLvl3"); the operations without an index use
// the current town (`CurrentCafe`). Timestamps are the decimal text of the packed 64-bit date-time.
// Main thread only.
class GameProgress {
  public:
    using DateTime = engine::DateTime;
    using TimeSpan = engine::TimeSpan;

    // Declared here and defined in a source file. Unless its initialiser is a constant, code that
    // runs during another file's static initialisation may read it before it is set.
    static const DateTime DEFAULT_DATE;
    // Stored numbers are read within these (an edited save must not stop the game). Levels index
    // tables that end far below; the bound keeps "level + 1" from overflowing.
    static constexpr int MaxStoredLevel = 1000;
    // Upper limit whatever the tables hold; `LastPrestigeLevel` can give less for a town with
    // shorter tables.
    static constexpr int MaxPrestigeLevel = 3;

    // Key texts.
    static constexpr const char* TimeBonusKey = "TimebonusEarned";
    // These texts are the save format itself. Changing one leaves the values of existing saves
    // under the old text, where the new code no longer finds them, so rename the constant if
    // needed but keep its text.
    static constexpr const char* GamesPlayedKey = "GamesPlayed";
    static constexpr const char* MoneyKey = "MoneyEarned";
    static constexpr const char* GemsKey = "GemsEarned";
    static constexpr const char* CoffeeLvlKey = "CoffeeLvl";
    static constexpr const char* GeneratorLvlKey = "GeneratorLvl";
    static constexpr const char* TapBoostLvlKey = "TapBoostLvl";
    static constexpr const char* WaitressLvlKey = "WaitressLvl";
    static constexpr const char* ManagerLvlKey = "ManagerLvl";
    static constexpr const char* CustomerSpawnRateKey = "CustomerSpawnRate";
    static constexpr const char* TablesBoughtKey = "TablesBought";
    // The text differs from the constant's name, as it does for `MoneyAmounts`
    // ("NewMoneyAmounts"). Copy the text, not the name, when looking for a value in a save.
    static constexpr const char* CurrentFinishedOnSceneKey = "CurrentScene";
    // The town index follows with no separator, so a key text must not equal another one plus
    // digits. A new key "SeatsLvl1" would be the same entry as the seats of town 1, and its own
    // town 2 would share "SeatsLvl12" with the seats of town 12.
    static constexpr const char* SeatsLvlKey = "SeatsLvl";
    static constexpr const char* UnlockedLevelsKey = "UnlockedLevel";
    static constexpr const char* DateTimeExitCafeKey = "DateTimeExitCafe";
    static constexpr const char* DateTimeEndBoostForAd = "DateTimeEndBoostForAd";
    static constexpr const char* DateTimeEndManagerTime = "DateTimeEndManagerTime";
    static constexpr const char* DateTimeStartCakeShopCountTime = "DateTimeStartCakeShopCountTime";
    static constexpr const char* DateTimeStartCoffeeToGoCountTime = "DateTimeStartCoffeeToGoCountTime";
    static constexpr const char* TutorialFinishedKey = "TutorialFinished";
    static constexpr const char* PrestigeTutorialFinishedKey = "PrestigeTutorialFinished";
    static constexpr const char* VisitedKey = "VisitedKey";
    static constexpr const char* PrestigeKey = "PrestigeLevelKey";
    static constexpr const char* CafeExperienceKey = "CafeExperienceKey";
    static constexpr const char* CafeFameKey = "CafeFameKey";
    static constexpr const char* CafeFameMultiplierKey = "CafeFameMultiplierKey";
    static constexpr const char* MusicSettingsKey = "MusicSettingsKey";
    static constexpr const char* SoundsSettingsKey = "SoundsSettingsKey";
    static constexpr const char* BoostForAdStepsKey = "BoostForAdStepsKey";
    static constexpr const char* BoostForAdTimeKey = "BoostForAdTimeKey";
    static constexpr const char* LastCityKey = "LastCity";
    static constexpr const char* NotificationsEnabled = "NotificationsEnabled";
    static constexpr const char* ManagerTimeLastStep = "ManagerTimeLastStep";
    static constexpr const char* ManagerEndFullTime = "ManagerEndFullTime";
    static constexpr const char* HappyHoursCurrentStep = "HappyHoursCurrentStep";
    static constexpr const char* HappyHoursFinishDate = "HappyHoursFinishDate";
    static constexpr const char* HappyHoursIsCurrentCollected = "HappyHoursIsCurrentCollected";
    static constexpr const char* IdleManagerBought = "IdleManagerBought";
    static constexpr const char* CakeShopBought = "CakeShopBought";
    static constexpr const char* CoffeeToGoBought = "CoffeeToGoBought";
    static constexpr const char* BoostTutorialFinishedKey = "BoostTutorialFinished";
    // Ends in an underscore, unlike the other texts, which is part of the stored key and must
    // stay.
    static constexpr const char* RemoteNotificationTextIndexKey = "RemoteNotificationTextIndex_";
    static constexpr const char* RewardMoneyToClaimKey = "RewardMoneyToClaim";
    static constexpr const char* RewardGemsToClaimKey = "RewardGemsToClaim";
    static constexpr const char* RewardModeToClaimKey = "RewardModeToClaim";
    static constexpr const char* RewardCurrencyKey = "RewardCurrencyToClaim";
    static constexpr const char* MoneyAmounts = "NewMoneyAmounts";
    static constexpr const char* CantorCommission = "CantorCommission";
    static constexpr const char* CantorOfferDelay = "CantorOfferDelay";
    static constexpr const char* PushId = "PushId";
    static constexpr const char* PushesCount = "PushesCount";
    static constexpr const char* InGameTimeKey = "InGameTime";

    static int CurrentCafe();
    // Redirects the operations that use the current town, so the order matters: a level set before
    // this call goes to the old town, one set after it to the new town.
    static void set_CurrentCafe(int value);

    static float BonusTimeEarned();
    static void set_BonusTimeEarned(float value);
    static int GamesPlayed();
    static void set_GamesPlayed(int value);
    // A float holds whole numbers exactly up to 16,777,216. Adding 1 at that amount gives
    // 16,777,216 again, so small sums added one by one to a large balance can vanish. The gems are
    // held the same way.
    static float MoneyEarned();
    static void set_MoneyEarned(float value);
    static float GemsEarned();
    static void set_GemsEarned(float value);
    static int CurrentFinishedOnScene();
    static void set_CurrentFinishedOnScene(int value);

    static int GetGeneratorLvl();
    // The bound `MaxStoredLevel` applies on reading: a stored 5000 comes back no higher than 1000,
    // and the caller can add 1 without overflow. It is not a table size, so a caller that indexes
    // a table still needs that table's own limit.
    static int GetGeneratorLvl(int index);
    static int GetTapBoostLvl();
    static int GetTapBoostLvl(int index);
    static int GetWaitressLvl();
    static int GetWaitressLvl(int index);
    static int GetManagerLvl();
    static int GetManagerLvl(int index);
    static int GetSeatsLvl();
    static int GetSeatsLvl(int index);
    static int GetCoffeeLvl();
    static int GetCoffeeLvl(int index);
    static int GetTablesBought();
    static int GetTablesBought(int index);
    // This and the setters below have no town parameter, although the getters do. Reading town 3
    // and then writing without switching changes the current town instead.
    static void SetGeneratorLvl(int value);
    static void SetTapBoostLvl(int value);
    static void SetWaitressLvl(int value);
    static void SetManagerLvl(int value);
    static void SetSeatsLvl(int value);
    static void SetCoffeeLvl(int value);
    static void SetTablesBought(int value);
    static float GetCustomerSpawnRate();
    static void SetCustomerSpawnRate(float value);

    static bool IsCafeUnlocked(int dValue);
    static bool GetIsUnlockedLevelOnIndex(int index);
    static bool GetIsNextUnlockedLevel();
    // The last two arguments are both `int`, so a call with them swapped still compiles.
    static void SetUnlockedLevel(bool value, int startLevelBoost, int indexMap);

    // Never moves the stored time backwards: a clock set back and restored pays nothing for it.
    static void SaveTimeStampForCafeExit(DateTime timeStamp, bool flush = true);
    // Since the save never lowers it, the stored time can lie ahead of the clock. With 10:00
    // stored and the clock set back to 09:00, now minus this value is minus one hour, so callers
    // must expect a negative span.
    static DateTime GetTimeStampForCafeExit();
    // These timestamps name their town, unlike the level setters, so they can be written for a
    // town that is not current.
    static void SaveTimeStampForEndBoostForAd(DateTime timeStamp, int worldId);
    static void SaveTimeStampForEndManagerTime(DateTime timeStamp, int worldId);
    static void SaveTimeStampForCakeShopTime(DateTime timeStamp, int worldId);
    static void SaveTimeStampForCoffeeToGoTime(DateTime timeStamp, int worldId);
    static DateTime GetTimeStampForEndBoostForAd(int worldId);
    static DateTime GetTimeStampForEndManagerTime(int worldId);
    static DateTime GetTimeStampForCakeShopTime(int worldId);
    static DateTime GetTimeStampForCoffeeToGoTime(int worldId);
    static void SetManagerEndFullTime(DateTime time, int worldId, bool flush = true);
    static DateTime GetManagerEndFullTime(int worldId);
    // A different value from `SaveTimeStampForEndBoostForAd`: that one takes a town and this one
    // does not, and each has its own key.
    static void SetBoostForAdTime(DateTime time);
    static DateTime GetBoostForAdTime();
    static void ResetBoostForAdTime();
    static void SetHappyHoursFinishDate(DateTime time);
    static DateTime GetHappyHoursFinishDate();
    static void ResetHappyhoursFinishDate();

    static bool IsTutorialFinished();
    static void SetTutorialFinished(bool bValue);
    static bool IsPrestigeTutorialFinished();
    static void SetPrestigeTutorialFinished(bool bValue);
    static bool IsBoostTutorialFinish();
    static void SetBoostTutorialFinish(bool bValue);
    static bool GetWorldVisitedBefore();
    // Takes no value, so this call can raise the mark but not clear it.
    static void SetWorldVisitedBefore();
    static bool GetMusicSettings();
    static void SetMusicSettings(bool bValue);
    static bool GetSoundsSettings();
    static void SetSoundsSettings(bool bValue);
    static bool GetNotificationsEnabled();
    static void SetNotificationsEnabled(bool bValue);
    static bool GetManagerTimeLastStep();
    static void SetManagerTimeLastStep(bool bValue);
    static bool GetHappyHoursIsCurrentCollected();
    static void SetHappyHoursIsCurrentCollected(bool bValue);
    static int GetHappyHoursCurrentStep();
    static void SetHappyHoursCurrentStep(int iValue);
    static int GetBoostForAdSteps();
    static void SetBoostForAdSteps(int iValue);
    static void ResetBoostForAdSteps();
    static int GetLastCity();
    static void SetLastCity(int id);
    static bool GetIdleManagerBought(int worldId);
    static bool GetCakeShopBought(int worldID);
    static bool GetCoffeeToGoBought(int worldID);
    // The flag comes first and the town second. Both convert silently: a swapped call with (2,
    // true) compiles and means "bought" for town 1, because 2 becomes true and true becomes 1.
    static void SetCoffeeToGoBought(bool bValue, int worldId);

    // 0 up to the town's last level: the tables' last entry, and never past 3.
    static int GetPrestigeLevel(int TownID);
    // The lower of two limits: tables whose last entry is 2 give 2, and tables whose last entry is
    // 5 give 3.
    static int LastPrestigeLevel(int TownID);
    // Value first, then town. (2, 0) is level 2 in town 0; swapped, it compiles and sets level 0
    // in town 2. `SetCafeExperience` has the same order.
    static void SetPrestigeLevel(int value, int TownID);
    static void ResetPrestigeLevel(int TownID);
    static int GetAllStarsFromPrestige();
    static int GetCafeExperience(int TownID);
    static void SetCafeExperience(int value, int TownID);
    static void ResetCafeExperience(int TownID);
    static int GetAllCafeExperience();
    static float GetCafeFame();
    static void SetCafeFame(float value);
    static float GetDefaultFameValue();
    // Takes no argument, so the caller cannot choose the multiplier; it comes from what the
    // function can reach by itself.
    static void SetCafeFameMultiplier();
    static float GetCafeFameMultiplier();

    // The pending reward is spread over four values with separate setters and resets. A caller
    // that grants or clears a reward must handle each one, or parts of two rewards can end up
    // mixed.
    static int GetRewardMoneyToClaim();
    static int GetRewardGemsToClaim();
    static int GetRewardModeToClaim();
    static Currency GetRewardCurrency();
    static void SetRewardMoneyToClaim(int iValue);
    static void SetRewardGemsToClaim(int iValue);
    static void SetRewardModeToClaim(int iValue);
    static void SetRewardCurrency(Currency eValue);
    static void ResetRewardMoneyToClaim();
    static void ResetRewardGemsToClaim();
    static void ResetRewardModeToClaim();
    static void ResetRewardCurrency();
    // `GetRewardCurrency` returns a plain `Currency` and has no way to say that none is stored, so
    // ask this first.
    static bool IsRewardCurrencyDefined();

    // The second number is a currency id here, not a town, and the amount comes first.
    static void SetMoneyAmounts(int iValue, int currencyId);
    static int GetMoneyAmounts(int currencyId);
    static int GetCantorCommission();
    static void SetCantorCommission(int iValue);

    static int GetRemoteNotificationTextIndex(const std::string& notificationType,
                                              const std::string& textType);
    static void SetRemoteNotificationTextIndex(const std::string& notificationType,
                                               const std::string& textType, int value);
    static void IncrementRemoteNotificationTextIndex(const std::string& notificationType,
                                                     const std::string& textType);

    // A point in time, not a length, in spite of the name: compare it with the clock rather than
    // adding it to a date.
    static void SetCantorOfferDelay(DateTime iValue);
    static DateTime GetCantorOfferDelay();

    static void SetPushId(int id);
    // Returns a vector by value, so editing the result does not change what is stored.
    static std::vector<int> GetPushesIds();
    static void ResetPushesIds();

    static void StartCountingTimeInGame();
    static TimeSpan InGameTime();
    static void SaveInGameTime();
    static void ResetInGameTime();

    static void ResetProgress();
    // Works for the town passed in, which need not be the current one, whereas `ResetProgress`
    // takes no town.
    static void ResetForPrestige(int TownId);
    static void PrepareCityForPlayAfterPrestige(int TowndId);
};

}  // namespace Hollowbean
