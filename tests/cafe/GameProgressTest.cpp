/*
 * Pins down how GameProgress maps its calls onto PlayerPrefs: the key text, the stored type, the
 * value read for an absent key, and which town's key is used. Tables of rows pair a key with its
 * get, set and reset calls, and a loop runs the same checks over a table, with an empty in-memory
 * store per row. Separate tests cover timestamps across zones, unlocking, fame, wallet slots, play
 * time and the two resets. Clock, time zone and current town are state outside the store, so tests
 * that depend on them set them as well. Some tests load a scene, because fame and wallet slots
 * look up the towns through GameManager.
 */
#include "cafe/GameProgress.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cafe/GameManager.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scenes.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/TimeZone.h"
#include "engine/storage/PlayerPrefs.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "tests/support/Harness.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::PlayerPrefs;
using engine::TimeSpan;
using Hollowbean::Currency;
using Hollowbean::GameManager;
using Hollowbean::GameProgress;

namespace {

// Names of the keys now in the store. The tests compare this whole list and not single keys, so
// that a stray write shows up too; the expected lists are written in sorted order.
std::vector<std::string> Keys() {
    return PlayerPrefs::Store().KeysForTesting();
}
// Tells whether a flush has been asked for. UseInMemory clears this along with the keys, which the
// timestamp table relies on when a row that does not flush follows one that does.
bool SyncRequested() {
    return PlayerPrefs::Store().SyncRequestedForTesting();
}

// Local wall-clock time; which instant it stands for depends on the zone set with UseZone.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromParts(y, mo, d, h, mi, s, DateTimeKind::Local);
}
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromParts(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

class GameProgressTest : public testing_support::EngineTest {
  protected:
    // The offset is in minutes east of UTC: 60 is UTC+1 and -300 is UTC-5. Set it before a local
    // date is converted, as the conversion uses the zone of that moment.
    void UseZone(int offsetMinutes) {
        engine::TimeZones::Set(std::make_shared<engine::FixedRuleTimeZone>(offsetMinutes));
    }
    std::shared_ptr<engine::ManualClock> UseClock(DateTime start) {
        auto clock = std::make_shared<engine::ManualClock>(start);
        engine::Clocks::Set(clock);
        return clock;
    }
    // The shipped café scene: its GameManager and WorldsManager over the real towns catalogue.
    void LoadCafe() {
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
        // A failed assertion returns from this helper only, and the test that called it goes on.
        // Callers therefore check HasFatalFailure before they use the game manager.
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Caffeteria"));
        ASSERT_NE(GameManager::Instance(), nullptr);
        ASSERT_NE(GameManager::Instance()->WorldsManager(), nullptr);
    }
};

// ---- every key: text, scope, type, default, round trip ----

enum class Scope { Global, Town };
// Selects the PlayerPrefs type of a value. Bool has no type of its own there and is stored as an
// int, 0 or 1.
enum class Kind { Int, Float, Bool };

// Per-town rows read and write town 3: through the current town for the index-less operations.
struct ValueKey {
    const char* key;
    Scope scope;
    Kind kind;
    // Value read while the key is absent, a bool as 0 or 1. A double carries the ints, bools and
    // floats used here without loss, so one row type fits them.
    double def;
    std::function<double()> get;
    std::function<void(double)> set;
    // Null for keys without a reset call; the loop then skips that part.
    std::function<void()> reset;
};

double B(bool b) {
    return b ? 1 : 0;
}

// Rows for keys whose setter writes just that one key. SetWorldVisitedBefore takes no value and
// stores 1, which still fits the table, because the test value for a bool with default 0 is 1.
std::vector<ValueKey> ValueKeys() {
    using G = GameProgress;
    const auto I = [](double v) { return static_cast<int>(v); };
    return {
        {"TimebonusEarned", Scope::Global, Kind::Float, 0, [] { return G::BonusTimeEarned(); },
         [](double v) { G::set_BonusTimeEarned(float(v)); }, nullptr},
        {"GamesPlayed", Scope::Global, Kind::Int, 0, [] { return G::GamesPlayed(); },
         [=](double v) { G::set_GamesPlayed(I(v)); }, nullptr},
        {"MoneyEarned", Scope::Global, Kind::Float, 0, [] { return G::MoneyEarned(); },
         [](double v) { G::set_MoneyEarned(float(v)); }, nullptr},
        {"GemsEarned", Scope::Global, Kind::Float, 0, [] { return G::GemsEarned(); },
         [](double v) { G::set_GemsEarned(float(v)); }, nullptr},
        {"CoffeeLvl", Scope::Town, Kind::Int, 0, [] { return G::GetCoffeeLvl(); },
         [=](double v) { G::SetCoffeeLvl(I(v)); }, nullptr},
        {"GeneratorLvl", Scope::Town, Kind::Int, 0, [] { return G::GetGeneratorLvl(); },
         [=](double v) { G::SetGeneratorLvl(I(v)); }, nullptr},
        {"TapBoostLvl", Scope::Town, Kind::Int, 0, [] { return G::GetTapBoostLvl(); },
         [=](double v) { G::SetTapBoostLvl(I(v)); }, nullptr},
        {"WaitressLvl", Scope::Town, Kind::Int, 0, [] { return G::GetWaitressLvl(); },
         [=](double v) { G::SetWaitressLvl(I(v)); }, nullptr},
        {"ManagerLvl", Scope::Town, Kind::Int, 0, [] { return G::GetManagerLvl(); },
         [=](double v) { G::SetManagerLvl(I(v)); }, nullptr},
        {"CustomerSpawnRate", Scope::Town, Kind::Float, 2, [] { return G::GetCustomerSpawnRate(); },
         [](double v) { G::SetCustomerSpawnRate(float(v)); }, nullptr},
        {"TablesBought", Scope::Town, Kind::Int, 0, [] { return G::GetTablesBought(); },
         [=](double v) { G::SetTablesBought(I(v)); }, nullptr},
        {"CurrentScene", Scope::Global, Kind::Int, 1, [] { return G::CurrentFinishedOnScene(); },
         [=](double v) { G::set_CurrentFinishedOnScene(I(v)); }, nullptr},
        {"SeatsLvl", Scope::Town, Kind::Int, 0, [] { return G::GetSeatsLvl(); },
         [=](double v) { G::SetSeatsLvl(I(v)); }, nullptr},
        // "UnlockedLevel": SetUnlockedLevel writes five keys; see the unlock tests.
        {"TutorialFinished", Scope::Global, Kind::Bool, 0, [] { return B(G::IsTutorialFinished()); },
         [](double v) { G::SetTutorialFinished(v != 0); }, nullptr},
        {"PrestigeTutorialFinished", Scope::Global, Kind::Bool, 0,
         [] { return B(G::IsPrestigeTutorialFinished()); },
         [](double v) { G::SetPrestigeTutorialFinished(v != 0); }, nullptr},
        {"VisitedKey", Scope::Town, Kind::Bool, 0, [] { return B(G::GetWorldVisitedBefore()); },
         [](double) { G::SetWorldVisitedBefore(); }, nullptr},
        {"PrestigeLevelKey", Scope::Town, Kind::Int, 0, [] { return G::GetPrestigeLevel(3); },
         [=](double v) { G::SetPrestigeLevel(I(v), 3); }, [] { G::ResetPrestigeLevel(3); }},
        {"CafeExperienceKey", Scope::Town, Kind::Int, 1, [] { return G::GetCafeExperience(3); },
         [=](double v) { G::SetCafeExperience(I(v), 3); }, [] { G::ResetCafeExperience(3); }},
        // Missing fame is computed: 1 while the onboarding is unfinished.
        {"CafeFameKey", Scope::Global, Kind::Float, 1, [] { return G::GetCafeFame(); },
         [](double v) { G::SetCafeFame(float(v)); }, nullptr},
        // "CafeFameMultiplierKey": the setter computes its own value; see PrestigeSumsAndTheFameMultiplier.
        {"MusicSettingsKey", Scope::Global, Kind::Bool, 1, [] { return B(G::GetMusicSettings()); },
         [](double v) { G::SetMusicSettings(v != 0); }, nullptr},
        {"SoundsSettingsKey", Scope::Global, Kind::Bool, 1, [] { return B(G::GetSoundsSettings()); },
         [](double v) { G::SetSoundsSettings(v != 0); }, nullptr},
        {"BoostForAdStepsKey", Scope::Global, Kind::Int, 0, [] { return G::GetBoostForAdSteps(); },
         [=](double v) { G::SetBoostForAdSteps(I(v)); }, [] { G::ResetBoostForAdSteps(); }},
        {"LastCity", Scope::Global, Kind::Int, 0, [] { return G::GetLastCity(); },
         [=](double v) { G::SetLastCity(I(v)); }, nullptr},
        {"NotificationsEnabled", Scope::Global, Kind::Bool, 1, [] { return B(G::GetNotificationsEnabled()); },
         [](double v) { G::SetNotificationsEnabled(v != 0); }, nullptr},
        {"ManagerTimeLastStep", Scope::Global, Kind::Bool, 0, [] { return B(G::GetManagerTimeLastStep()); },
         [](double v) { G::SetManagerTimeLastStep(v != 0); }, nullptr},
        {"HappyHoursCurrentStep", Scope::Global, Kind::Int, 0, [] { return G::GetHappyHoursCurrentStep(); },
         [=](double v) { G::SetHappyHoursCurrentStep(I(v)); }, nullptr},
        {"HappyHoursIsCurrentCollected", Scope::Global, Kind::Bool, 1,
         [] { return B(G::GetHappyHoursIsCurrentCollected()); },
         [](double v) { G::SetHappyHoursIsCurrentCollected(v != 0); }, nullptr},
        {"CoffeeToGoBought", Scope::Town, Kind::Bool, 0, [] { return B(G::GetCoffeeToGoBought(3)); },
         [](double v) { G::SetCoffeeToGoBought(v != 0, 3); }, nullptr},
        {"BoostTutorialFinished", Scope::Global, Kind::Bool, 0, [] { return B(G::IsBoostTutorialFinish()); },
         [](double v) { G::SetBoostTutorialFinish(v != 0); }, nullptr},
        {"RewardMoneyToClaim", Scope::Global, Kind::Int, 0, [] { return G::GetRewardMoneyToClaim(); },
         [=](double v) { G::SetRewardMoneyToClaim(I(v)); }, [] { G::ResetRewardMoneyToClaim(); }},
        {"RewardGemsToClaim", Scope::Global, Kind::Int, 0, [] { return G::GetRewardGemsToClaim(); },
         [=](double v) { G::SetRewardGemsToClaim(I(v)); }, [] { G::ResetRewardGemsToClaim(); }},
        {"RewardModeToClaim", Scope::Global, Kind::Int, 0, [] { return G::GetRewardModeToClaim(); },
         [=](double v) { G::SetRewardModeToClaim(I(v)); }, [] { G::ResetRewardModeToClaim(); }},
        {"RewardCurrencyToClaim", Scope::Global, Kind::Int, 0,
         [] { return static_cast<int>(G::GetRewardCurrency()); },
         [=](double v) { G::SetRewardCurrency(static_cast<Currency>(I(v))); },
         [] { G::ResetRewardCurrency(); }},
        {"CantorCommission", Scope::Global, Kind::Int, 0, [] { return G::GetCantorCommission(); },
         [=](double v) { G::SetCantorCommission(I(v)); }, nullptr},
    };
}

// No row uses -999, so an absent key cannot pass for the expected value.
double Stored(const std::string& key, Kind kind) {
    return kind == Kind::Float ? PlayerPrefs::GetFloat(key, -999.0f) : PlayerPrefs::GetInt(key, -999);
}
// Writes past GameProgress, so that the getters are tested without help from the setters.
void Store(const std::string& key, Kind kind, double v) {
    if (kind == Kind::Float)
        PlayerPrefs::SetFloat(key, float(v));
    else
        PlayerPrefs::SetInt(key, static_cast<int>(v));
}

// Takes a row through the life of its key: absent, set, overwritten from outside and, where there
// is a reset, deleted.
TEST_F(GameProgressTest, EveryValueKeyHasItsTextScopeTypeAndDefault) {
    for (const ValueKey& row : ValueKeys()) {
        SCOPED_TRACE(row.key);
        PlayerPrefs::UseInMemory();
        GameProgress::set_CurrentCafe(3);
        // Town keys end in the town index, so CoffeeLvl becomes CoffeeLvl3 for town 3. Global keys
        // are used as they stand.
        const std::string key = std::string(row.key) + (row.scope == Scope::Town ? "3" : "");

        EXPECT_DOUBLE_EQ(row.get(), row.def) << "missing key reads its default";

        // Ints within every key's range (a prestige level, a town, a level).
        const double v = row.kind == Kind::Bool ? 1 - row.def : row.kind == Kind::Int ? 2 : 3.5;
        // The value differs from the default, or a setter that does nothing would pass. A bool is
        // flipped, so MusicSettingsKey with default 1 is set to 0; an int gets 2 and a float 3.5,
        // which no row of that type has as its default. 3.5 and 0.25 are exact in binary, so
        // comparing them as doubles works.
        row.set(v);
        EXPECT_EQ(Keys(), std::vector<std::string>{key}) << "the setter writes its key and nothing else";
        EXPECT_DOUBLE_EQ(Stored(key, row.kind), v)
            << "stored as " << (row.kind == Kind::Float ? "float" : "int");
        EXPECT_DOUBLE_EQ(row.get(), v);
        EXPECT_FALSE(SyncRequested()) << "only timestamps are flushed";

        // The getter reads that same key.
        const double w = row.kind == Kind::Bool ? row.def : row.kind == Kind::Int ? 3 : 0.25;
        // The second value differs from the first as well: 3 for an int, 0.25 for a float and the
        // default for a bool.
        Store(key, row.kind, w);
        EXPECT_DOUBLE_EQ(row.get(), w);

        if (row.reset) {
            row.reset();
            // Deleting is not the same as storing the default: an existence test such as
            // IsRewardCurrencyDefined would still see a stored 0.
            EXPECT_TRUE(Keys().empty()) << "the reset deletes the key";
            EXPECT_DOUBLE_EQ(row.get(), row.def);
        }
    }
}

// Dollar has the same value that an absent key reads as, so the getter's result cannot tell it
// from no choice at all. The existence of the key carries that information.
TEST_F(GameProgressTest, RewardCurrencyIsDefinedOnlyWhileItsKeyExists) {
    EXPECT_FALSE(GameProgress::IsRewardCurrencyDefined());
    GameProgress::SetRewardCurrency(Currency::Dollar);  // the value of the default still counts
    EXPECT_TRUE(GameProgress::IsRewardCurrencyDefined());
    GameProgress::ResetRewardCurrency();
    EXPECT_FALSE(GameProgress::IsRewardCurrencyDefined());
}

// Both getters ignore the store and the index: the zeros written for town 3 and the indexes -1 and
// 12, outside the seven towns, still give true.
TEST_F(GameProgressTest, IdleManagerAndCakeShopAreOnInEveryTownWhateverIsStored) {
    PlayerPrefs::SetInt("IdleManagerBought3", 0);
    PlayerPrefs::SetInt("CakeShopBought3", 0);
    for (int town : {-1, 0, 3, 6, 12}) {
        EXPECT_TRUE(GameProgress::GetIdleManagerBought(town)) << town;
        EXPECT_TRUE(GameProgress::GetCakeShopBought(town)) << town;
    }
}

struct StampKey {
    const char* key;
    Scope scope;
    // Whether the setter also asks the store to sync: true for the town timestamps, false for the
    // two global ones.
    bool flushed;
    std::function<DateTime()> get;
    std::function<void(DateTime)> set;
    std::function<void()> reset;
};

TEST_F(GameProgressTest, EveryTimestampKeyStoresThePackedTextAndFlushesAsListed) {
    using G = GameProgress;
    const std::vector<StampKey> rows = {
        {"DateTimeExitCafe", Scope::Town, true, [] { return G::GetTimeStampForCafeExit(); },
         [](DateTime t) { G::SaveTimeStampForCafeExit(t); }, nullptr},
        {"DateTimeEndBoostForAd", Scope::Town, true, [] { return G::GetTimeStampForEndBoostForAd(3); },
         [](DateTime t) { G::SaveTimeStampForEndBoostForAd(t, 3); }, nullptr},
        {"DateTimeEndManagerTime", Scope::Town, true, [] { return G::GetTimeStampForEndManagerTime(3); },
         [](DateTime t) { G::SaveTimeStampForEndManagerTime(t, 3); }, nullptr},
        {"DateTimeStartCakeShopCountTime", Scope::Town, true,
         [] { return G::GetTimeStampForCakeShopTime(3); },
         [](DateTime t) { G::SaveTimeStampForCakeShopTime(t, 3); }, nullptr},
        {"DateTimeStartCoffeeToGoCountTime", Scope::Town, true,
         [] { return G::GetTimeStampForCoffeeToGoTime(3); },
         [](DateTime t) { G::SaveTimeStampForCoffeeToGoTime(t, 3); }, nullptr},
        {"ManagerEndFullTime", Scope::Town, true, [] { return G::GetManagerEndFullTime(3); },
         [](DateTime t) { G::SetManagerEndFullTime(t, 3); }, nullptr},
        {"BoostForAdTimeKey", Scope::Global, false, [] { return G::GetBoostForAdTime(); },
         [](DateTime t) { G::SetBoostForAdTime(t); }, [] { G::ResetBoostForAdTime(); }},
        {"HappyHoursFinishDate", Scope::Global, false, [] { return G::GetHappyHoursFinishDate(); },
         [](DateTime t) { G::SetHappyHoursFinishDate(t); }, [] { G::ResetHappyhoursFinishDate(); }},
    };
    UseZone(60);
    // At UTC+1 local noon is 11:00 UTC, or 638456652000000000 ticks. Bit 63 marks a local time and
    // makes the signed number negative: 638456652000000000 minus 2^63 is -8584915384854775808, the
    // text expected below.
    const DateTime noon = Local(2024, 3, 10, 12, 0);
    for (const StampKey& row : rows) {
        SCOPED_TRACE(row.key);
        PlayerPrefs::UseInMemory();
        GameProgress::set_CurrentCafe(3);
        const std::string key = std::string(row.key) + (row.scope == Scope::Town ? "3" : "");

        // An absent key reads as the zero date of kind Unspecified, so a caller can test IsZero
        // and needs no separate existence check.
        const DateTime missing = row.get();
        EXPECT_TRUE(missing.IsZero());
        EXPECT_EQ(missing.Kind(), DateTimeKind::Unspecified);

        row.set(noon);
        EXPECT_EQ(Keys(), std::vector<std::string>{key});
        // 11:00 UTC's ticks with bit 63 set.
        EXPECT_EQ(PlayerPrefs::GetString(key), "-8584915384854775808");
        EXPECT_EQ(SyncRequested(), row.flushed);
        // Reading converts the stored UTC ticks to the current zone. As the zone has not changed,
        // both the time and the Local kind come back as they were.
        const DateTime back = row.get();
        EXPECT_EQ(back, noon);
        EXPECT_EQ(back.Kind(), DateTimeKind::Local);

        if (row.reset) {
            row.reset();
            EXPECT_TRUE(Keys().empty());
            EXPECT_TRUE(row.get().IsZero());
        }
    }
}

// ---- timestamps ----

TEST_F(GameProgressTest, ALocalTimestampIsTheSameInstantInAnotherZone) {
    // Nine o'clock at UTC+2 is 07:00 UTC, and that instant is what gets stored.
    UseZone(120);
    GameProgress::SaveTimeStampForEndManagerTime(Local(2024, 6, 1, 9, 0), 1);

    UseZone(-300);  // the player flew from UTC+2 to UTC-5
    // At UTC-5 the same instant is 02:00 local. Storing the wall-clock time instead would have
    // given 09:00 and moved the end of the manager time by seven hours.
    const DateTime read = GameProgress::GetTimeStampForEndManagerTime(1);
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    EXPECT_EQ(read, Local(2024, 6, 1, 2, 0));
    EXPECT_EQ(read.ToUniversalTime(), Utc(2024, 6, 1, 7, 0));
}

// A stored date is one signed 64-bit number: the low 62 bits hold the ticks and the top two the
// kind, 0 for unspecified, 1 for UTC and 2 for local.
TEST_F(GameProgressTest, TheStoredTextPacksTheKindInTheTopTwoBits) {
    UseZone(60);
    const DateTime utcEleven = Utc(2024, 3, 10, 11, 0);
    const int64_t ticks = utcEleven.Ticks();
    const int64_t low62 = (int64_t(1) << 62) - 1;
    struct Case {
        const char* what;
        DateTime written;
        uint64_t topBits;
        DateTime readBack;
    };
    // The three rows share one tick count. Local noon at UTC+1 is converted to 11:00 UTC before
    // packing, while the other two hold those ticks already and are packed as they are.
    const Case cases[] = {
        {"local", Local(2024, 3, 10, 12, 0), 2, Local(2024, 3, 10, 12, 0)},
        {"utc", utcEleven, 1, utcEleven},
        {"unspecified", DateTime(ticks), 0, DateTime(ticks)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameProgress::SetBoostForAdTime(c.written);
        const int64_t packed = std::stoll(PlayerPrefs::GetString("BoostForAdTimeKey"));
        // The cast comes before the shift because a packed local date is negative: a signed shift
        // would drag the sign along and give -2 instead of 2.
        EXPECT_EQ(uint64_t(packed) >> 62, c.topBits);
        EXPECT_EQ(packed & low62, ticks) << "the UTC ticks, for every kind here";
        const DateTime back = GameProgress::GetBoostForAdTime();
        EXPECT_EQ(back, c.readBack);
        EXPECT_EQ(back.Kind(), c.readBack.Kind());
    }

    // The zero date: written as "0", and a missing or empty text reads it.
    GameProgress::SetBoostForAdTime(GameProgress::DEFAULT_DATE);
    // Zero ticks with kind bits 0 pack to the number 0, so this text follows from the packing
    // itself.
    EXPECT_EQ(PlayerPrefs::GetString("BoostForAdTimeKey"), "0");
    EXPECT_TRUE(GameProgress::GetBoostForAdTime().IsZero());
    PlayerPrefs::SetString("HappyHoursFinishDate", "");
    EXPECT_TRUE(GameProgress::GetHappyHoursFinishDate().IsZero());
    EXPECT_EQ(GameProgress::DEFAULT_DATE, DateTime::FromParts(1, 1, 1));
    EXPECT_EQ(GameProgress::DEFAULT_DATE.Kind(), DateTimeKind::Unspecified);
}

// ---- the current town ----

struct TownLevel {
    const char* key;
    // The getters are overloaded, one without an index and one with, and the rows give the same
    // name twice. The pointer types of these two fields pick the overload.
    int (*getCurrent)();
    int (*getAt)(int);
    void (*set)(int);
};

TEST_F(GameProgressTest, LevelsWithoutAnIndexFollowTheCurrentTownAndIndexedReadsDoNot) {
    using G = GameProgress;
    const TownLevel levels[] = {
        {"GeneratorLvl", G::GetGeneratorLvl, G::GetGeneratorLvl, G::SetGeneratorLvl},
        {"TapBoostLvl", G::GetTapBoostLvl, G::GetTapBoostLvl, G::SetTapBoostLvl},
        {"WaitressLvl", G::GetWaitressLvl, G::GetWaitressLvl, G::SetWaitressLvl},
        {"ManagerLvl", G::GetManagerLvl, G::GetManagerLvl, G::SetManagerLvl},
        {"SeatsLvl", G::GetSeatsLvl, G::GetSeatsLvl, G::SetSeatsLvl},
        {"CoffeeLvl", G::GetCoffeeLvl, G::GetCoffeeLvl, G::SetCoffeeLvl},
        {"TablesBought", G::GetTablesBought, G::GetTablesBought, G::SetTablesBought},
    };
    for (const TownLevel& l : levels) {
        SCOPED_TRACE(l.key);
        PlayerPrefs::UseInMemory();
        // The current town is process state and not a saved key. A new store alone would leave it
        // at 12, where the previous row ended.
        engine::ProcessState::Reset();
        const std::string key = l.key;

        EXPECT_EQ(G::CurrentCafe(), 0) << "a fresh process starts in town 0";
        l.set(2);
        EXPECT_TRUE(PlayerPrefs::HasKey(key + "0"));

        // Town 0 now holds 2 and town 3 nothing, so the read without an index gives 0. After the 5
        // is stored, each of the two towns keeps its own value whichever is current.
        G::set_CurrentCafe(3);
        EXPECT_EQ(G::CurrentCafe(), 3);
        EXPECT_EQ(l.getCurrent(), 0);
        l.set(5);
        EXPECT_EQ(PlayerPrefs::GetInt(key + "3"), 5);
        EXPECT_EQ(l.getCurrent(), 5);
        EXPECT_EQ(l.getAt(3), 5);
        EXPECT_EQ(l.getAt(0), 2);

        G::set_CurrentCafe(0);
        EXPECT_EQ(l.getCurrent(), 2);
        EXPECT_EQ(l.getAt(3), 5);

        // No index is checked: any index names a key of its own.
        PlayerPrefs::SetInt(key + "12", 9);
        // The index is appended as plain text, so -1 gives a key ending in -1.
        PlayerPrefs::SetInt(key + "-1", 8);
        EXPECT_EQ(l.getAt(12), 9);
        EXPECT_EQ(l.getAt(-1), 8);
        G::set_CurrentCafe(12);
        EXPECT_EQ(l.getCurrent(), 9);
    }
}

// ---- unlocking ----

TEST_F(GameProgressTest, UnlockTestsAndTheLevelsAnUnlockWrites) {
    using G = GameProgress;
    // Two different questions: IsCafeUnlocked asks whether the key exists, while
    // GetIsUnlockedLevelOnIndex reads the stored value and treats town 0 as open whatever is
    // stored.
    EXPECT_FALSE(G::IsCafeUnlocked(0)) << "town 0 has no special case here";
    EXPECT_TRUE(G::GetIsUnlockedLevelOnIndex(0));
    EXPECT_FALSE(G::GetIsUnlockedLevelOnIndex(3));

    // The arguments are the flag, the level and the town. The level is written even when the flag
    // is false, so a town that stays locked gets its generator, seats, tap boost and waitress
    // levels too.
    G::SetUnlockedLevel(false, 1, 3);
    EXPECT_TRUE(G::IsCafeUnlocked(3)) << "only the key's existence counts";
    EXPECT_FALSE(G::GetIsUnlockedLevelOnIndex(3));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"GeneratorLvl3", "SeatsLvl3", "TapBoostLvl3",
                                                "UnlockedLevel3", "WaitressLvl3"}))
        << "the manager level is not touched";
    for (const char* k : {"GeneratorLvl3", "SeatsLvl3", "TapBoostLvl3", "WaitressLvl3"})
        EXPECT_EQ(PlayerPrefs::GetInt(k), 1) << k;

    // A second call overwrites the levels: seats go from 1 to 4, while the manager level, which
    // has no key, still reads 0.
    G::SetUnlockedLevel(true, 4, 3);
    EXPECT_TRUE(G::GetIsUnlockedLevelOnIndex(3));
    EXPECT_EQ(G::GetSeatsLvl(3), 4);
    EXPECT_EQ(G::GetManagerLvl(3), 0);

    // The next town is the one after the current town.
    G::set_CurrentCafe(2);
    // Town 3 was unlocked above, so it counts as the next one while town 2 is current. With town 3
    // current the question moves on to town 4, which has no key.
    EXPECT_TRUE(G::GetIsNextUnlockedLevel());
    G::set_CurrentCafe(3);
    EXPECT_FALSE(G::GetIsNextUnlockedLevel());

    // A stored false for town 0 makes the key exist but cannot lock it.
    G::SetUnlockedLevel(false, 1, 0);
    EXPECT_TRUE(G::IsCafeUnlocked(0));
    EXPECT_TRUE(G::GetIsUnlockedLevelOnIndex(0));
}

// ---- prestige sums and fame ----

TEST_F(GameProgressTest, PrestigeSumsAndTheFameMultiplierCoverTheSevenTowns) {
    using G = GameProgress;
    EXPECT_EQ(G::GetAllStarsFromPrestige(), 0);
    EXPECT_EQ(G::GetAllCafeExperience(), 7) << "each missing town counts 1";
    EXPECT_FLOAT_EQ(G::GetCafeFameMultiplier(), 1);

    G::SetPrestigeLevel(1, 0);
    G::SetPrestigeLevel(3, 6);
    G::SetPrestigeLevel(2, 7);  // not one of the seven towns
    G::SetCafeExperience(10, 2);
    G::SetCafeExperience(100, 7);
    // Towns 0 and 6 give 1 + 3 = 4 stars; the 2 of town 7 is left out because the sum runs over
    // towns 0 to 6. Experience is 10 for town 2 plus 1 for each of the other six, 16, again
    // without the 100 of town 7.
    EXPECT_EQ(G::GetAllStarsFromPrestige(), 4);
    EXPECT_EQ(G::GetAllCafeExperience(), 16);

    // The setter takes no argument: it computes the multiplier from the stars and saves it. The
    // value is 1 plus half the number of stars, here 1 + 4 × 0.5 = 3.
    G::SetCafeFameMultiplier();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CafeFameMultiplierKey", -1), 3.0f);
    EXPECT_FLOAT_EQ(G::GetCafeFameMultiplier(), 3.0f);
}

TEST_F(GameProgressTest, DefaultFameWithoutAGameManagerCountsExperienceOnly) {
    using G = GameProgress;
    // Without a scene there is no towns catalogue to look up prestige experience in, so the
    // default is built from the stored town experience alone.
    ASSERT_EQ(GameManager::Instance(), nullptr);
    EXPECT_FLOAT_EQ(G::GetDefaultFameValue(), 1) << "onboarding unfinished";
    G::SetPrestigeLevel(2, 0);
    // While the onboarding is unfinished the default is a flat 1, and the two stars change
    // nothing.
    EXPECT_FLOAT_EQ(G::GetDefaultFameValue(), 1);

    G::SetTutorialFinished(true);
    G::ResetPrestigeLevel(0);
    EXPECT_FLOAT_EQ(G::GetDefaultFameValue(), 7);
    EXPECT_FLOAT_EQ(G::GetCafeFame(), 7) << "missing fame is the default";

    // The two stars add nothing here. The sum is 50 for town 3 and 1 for each of the other six
    // towns, 56.
    G::SetPrestigeLevel(2, 0);
    G::SetCafeExperience(50, 3);
    EXPECT_FLOAT_EQ(G::GetDefaultFameValue(), 56) << "no stars' experience without a game manager";

    // A stored fame wins over the computed default, even when it is lower.
    G::SetCafeFame(12.5f);
    EXPECT_FLOAT_EQ(G::GetCafeFame(), 12.5f);
}

TEST_F(GameProgressTest, DefaultFameAddsTheExperienceOfEveryFinishedPrestigeLevel) {
    using G = GameProgress;
    LoadCafe();
    if (HasFatalFailure()) return;
    PlayerPrefs::UseInMemory();  // what the café wrote while starting does not matter here
    const Hollowbean::WorldsManager& worlds = *GameManager::Instance()->WorldsManager();
    const auto exp = [&](int town, int level) {
        return worlds.GetWorldData(town, level)->PrestigeExperience();
    };

    EXPECT_FLOAT_EQ(G::GetDefaultFameValue(), 1);
    G::SetTutorialFinished(true);
    EXPECT_FLOAT_EQ(G::GetDefaultFameValue(), 7) << "no stars: seven towns of experience 1";

    // The prestige level is the number of finished levels, and these count from 0. So 2 in town 0
    // adds the experience of levels 0 and 1, and 1 in town 6 adds that of level 0.
    G::SetPrestigeLevel(2, 0);
    G::SetPrestigeLevel(1, 6);
    G::SetCafeExperience(50, 3);
    // If the catalogue gave 0 for all three, the result would be 56 with or without the lookup and
    // the test would prove nothing.
    ASSERT_GT(exp(0, 0) + exp(0, 1) + exp(6, 0), 0);
    const float expected = float(exp(0, 0) + exp(0, 1) + exp(6, 0) + 56);
    EXPECT_FLOAT_EQ(G::GetDefaultFameValue(), expected) << "levels 1 and 0 of town 0, level 0 of town 6";
    EXPECT_FLOAT_EQ(G::GetCafeFame(), expected);
}

// ---- wallet slots ----

TEST_F(GameProgressTest, GemsGoToSlotMinusOneInTheShippedCafe) {
    LoadCafe();
    if (HasFatalFailure()) return;
    PlayerPrefs::UseInMemory();
    // The second argument is a currency, not a slot. The setter looks for a town that pays in it
    // and uses that town's position; no town of this scene pays in gems, and the slot is then -1.
    GameProgress::SetMoneyAmounts(40, static_cast<int>(Currency::Gem));
    EXPECT_EQ(Keys(), std::vector<std::string>{"NewMoneyAmounts-1"});
    EXPECT_EQ(GameProgress::GetMoneyAmounts(-1), 40);
}

TEST_F(GameProgressTest, WalletSlotIsTheFirstTownPayingInTheCurrency) {
    // Rome, London and Shanghai in play order; London and Shanghai both pay in yen; nobody in euros.
    WriteContent("assets/worlds/a.json", R"({"type": "World", "fields": {"World_ID": 6, "Currency_": 6}})");
    WriteContent("assets/worlds/b.json", R"({"type": "World", "fields": {"World_ID": 3, "Currency_": 1}})");
    WriteContent("assets/worlds/c.json", R"({"type": "World", "fields": {"World_ID": 4, "Currency_": 1}})");
    // The list names the towns backwards, so the slots expected below come from the play order and
    // not from the order in this file.
    WriteContent("assets/worlds/all.json", R"({"type": "AllWorlds", "fields": {
        "Worlds_": ["asset:worlds/c", "asset:worlds/b", "asset:worlds/a"]}})");
    WriteContent("scenes/build.json", R"({"scenes": ["Town"]})");
    WriteContent("scenes/Town.json", R"({"objects": [{"name": "GameManager", "components": [
        {"type": "WorldsManager", "fields": {"AllWorlds_": "asset:worlds/all"}},
        {"type": "GameManager"}]}]})");
    // The engine is made after the files are written, so that it finds the small catalogue and the
    // build list with its single scene.
    MakeEngine();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Town"));
    ASSERT_NE(GameManager::Instance(), nullptr);
    PlayerPrefs::UseInMemory();

    struct Case {
        Currency currency;
        const char* key;
    };
    // Yen shows the first match winning: towns 1 and 2 both pay in it and the amount goes to slot
    // 1. Euro and gems match no town and share slot -1.
    const Case cases[] = {
        {Currency::Lira, "NewMoneyAmounts0"},
        {Currency::Yen, "NewMoneyAmounts1"},  // shared by towns 1 and 2
        {Currency::Euro, "NewMoneyAmounts-1"},
        {Currency::Gem, "NewMoneyAmounts-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PlayerPrefs::UseInMemory();
        GameProgress::SetMoneyAmounts(77, static_cast<int>(c.currency));
        EXPECT_EQ(Keys(), std::vector<std::string>{c.key});
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), 77);
    }
    // Reads take the slot index unchanged.
    PlayerPrefs::SetInt("NewMoneyAmounts2", 5);
    // Town 2 pays in yen, yet the read is not redirected to slot 1, where a write in yen would go.
    // A slot without a key reads 0.
    EXPECT_EQ(GameProgress::GetMoneyAmounts(2), 5);
    EXPECT_EQ(GameProgress::GetMoneyAmounts(3), 0);
}

// ---- composite keys ----

TEST_F(GameProgressTest, NotificationTextIndexesAreKeyedByTypeAndText) {
    using G = GameProgress;
    EXPECT_EQ(G::GetRemoteNotificationTextIndex("Daily", "Title"), 0);
    // An absent index counts as 0, so two increments make 2. They act on the key of this type and
    // text and leave the Idle one alone.
    G::IncrementRemoteNotificationTextIndex("Daily", "Title");
    G::IncrementRemoteNotificationTextIndex("Daily", "Title");
    G::SetRemoteNotificationTextIndex("Idle", "Body", 7);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"RemoteNotificationTextIndex_DailyTitle",
                                                "RemoteNotificationTextIndex_IdleBody"}));
    EXPECT_EQ(G::GetRemoteNotificationTextIndex("Daily", "Title"), 2);
    EXPECT_EQ(G::GetRemoteNotificationTextIndex("Idle", "Body"), 7);
}

TEST_F(GameProgressTest, PushIdsAreKeptInOrderAndResetLeavesNone) {
    using G = GameProgress;
    EXPECT_TRUE(G::GetPushesIds().empty());
    G::SetPushId(11);
    G::SetPushId(22);
    G::SetPushId(33);
    EXPECT_EQ(G::GetPushesIds(), (std::vector<int>{11, 22, 33}));
    EXPECT_EQ(PlayerPrefs::GetInt("PushesCount"), 3);
    // Ids are numbered from 0 in the order they were added, and PushesCount tells how many there
    // are, so the third id is in PushId2.
    EXPECT_EQ(PlayerPrefs::GetInt("PushId2"), 33);

    // The reset removes the numbered entries as well as the count, which is why the whole key list
    // is checked.
    G::ResetPushesIds();
    EXPECT_TRUE(Keys().empty());
    EXPECT_TRUE(G::GetPushesIds().empty());

    // A missing entry below the count reads 0.
    PlayerPrefs::SetInt("PushesCount", 2);
    PlayerPrefs::SetInt("PushId1", 5);
    // The count decides the length of the list: PushId0 is absent, and its place is filled with 0
    // and not skipped.
    EXPECT_EQ(G::GetPushesIds(), (std::vector<int>{0, 5}));
}

TEST_F(GameProgressTest, PlayTimeAddsOnlyTheTimeSinceTheLastSaveAndDropsFractions) {
    using G = GameProgress;
    UseZone(60);
    auto clock = UseClock(Utc(2024, 5, 1, 8, 0));
    // The four stored parts in the order days, hours, minutes, seconds; -1 shows a part that was
    // not written.
    const auto Stored = [] {
        return std::vector<int>{
            PlayerPrefs::GetInt("InGameTimeday", -1), PlayerPrefs::GetInt("InGameTimehours", -1),
            PlayerPrefs::GetInt("InGameTimeminutes", -1), PlayerPrefs::GetInt("InGameTimeseconds", -1)};
    };

    G::StartCountingTimeInGame();
    // The four parts differ, so a mix-up between them would show, and 0.7 s remains to be lost on
    // saving. The live total still includes it.
    const TimeSpan played = TimeSpan::FromParts(1, 2, 3, 4) + TimeSpan::FromSeconds(0.7);
    clock->Advance(played);
    EXPECT_EQ(G::InGameTime(), played);

    // Saving writes whole parts and starts the count afresh from now, so the total straight after
    // is just what was stored.
    G::SaveInGameTime();
    EXPECT_EQ(Stored(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(G::InGameTime(), TimeSpan::FromParts(1, 2, 3, 4)) << "the part below a second is dropped";

    // 4 + 58 = 62 seconds carry into the minutes, which gives 1 day, 2 h, 4 min and 2 s. Adding
    // the time since the start again, instead of since the last save, would come out more than a
    // day higher.
    clock->Advance(TimeSpan::FromSeconds(58));
    G::SaveInGameTime();
    EXPECT_EQ(Stored(), (std::vector<int>{1, 2, 4, 2}));
    EXPECT_EQ(G::InGameTime(), TimeSpan::FromParts(1, 2, 4, 2));

    // The reset stores zeros and restarts the count, so the 5 s that follow are all that is seen.
    G::ResetInGameTime();
    EXPECT_EQ(Stored(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(G::InGameTime(), TimeSpan());
    clock->Advance(TimeSpan::FromSeconds(5));
    EXPECT_EQ(G::InGameTime(), TimeSpan::FromParts(0, 0, 0, 5));
}

TEST_F(GameProgressTest, ExchangeOfferDelayFillsMissingPartsFromYesterdayAndNow) {
    using G = GameProgress;
    // Local now is 2024-03-01 00:30 at UTC+1, so yesterday is the leap day (in UTC it would be 28 Feb).
    UseZone(60);
    // Local time is half past midnight on 1 March. Year, month and day default to those of the day
    // before, hour and minute to the current ones, so nothing stored gives 29 February 00:30.
    UseClock(Utc(2024, 2, 29, 23, 30));
    struct Case {
        const char* what;
        std::map<std::string, int> stored;
        DateTime expected;
    };
    // A day that the month does not have is cut back to its last day: 29 becomes 28 in February
    // 2023, and 31 becomes 30 in April. Year and month must be settled before the day is.
    const Case cases[] = {
        {"nothing stored", {}, DateTime::FromParts(2024, 2, 29, 0, 30)},
        {"year only", {{"_year", 2028}}, DateTime::FromParts(2028, 2, 29, 0, 30)},
        {"year only, no leap day", {{"_year", 2023}}, DateTime::FromParts(2023, 2, 28, 0, 30)},
        {"month only", {{"_month", 4}}, DateTime::FromParts(2024, 4, 29, 0, 30)},
        {"hour only", {{"_hour", 17}}, DateTime::FromParts(2024, 2, 29, 17, 30)},
        {"minute only", {{"_minute", 5}}, DateTime::FromParts(2024, 2, 29, 0, 5)},
        {"day past the month", {{"_month", 4}, {"_day", 31}}, DateTime::FromParts(2024, 4, 30, 0, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::UseInMemory();
        for (const auto& [part, value] : c.stored) PlayerPrefs::SetInt("CantorOfferDelay" + part, value);
        const DateTime got = G::GetCantorOfferDelay();
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(got.Kind(), DateTimeKind::Unspecified);
    }

    PlayerPrefs::UseInMemory();
    // Five numbers are stored, without seconds, zone or kind. The 59 seconds are lost, and the
    // date comes back with the wall-clock values it was given.
    G::SetCantorOfferDelay(Local(2025, 7, 4, 18, 45, 59));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"CantorOfferDelay_day", "CantorOfferDelay_hour",
                                                "CantorOfferDelay_minute", "CantorOfferDelay_month",
                                                "CantorOfferDelay_year"}));
    EXPECT_FALSE(SyncRequested());
    EXPECT_EQ(G::GetCantorOfferDelay(), DateTime::FromParts(2025, 7, 4, 18, 45)) << "to the minute";
}

// ---- the two resets ----

// Every key the game writes, in towns -1 to 20, with values of the stored type; returns what was seeded.
std::map<std::string, char> SeedEveryKey() {
    std::map<std::string, char> seeded;  // 'i' int 2, 'f' float 3.5, 's' timestamp text
    // The text holds the UTC instant of a local time, so the zone must be the same here and in
    // ExpectKeysLeft, which builds it again to compare.
    const std::string stamp = Local(2024, 3, 10, 12, 0).ToBinaryText();
    const auto put = [&](const std::string& key, char kind) {
        seeded[key] = kind;
        if (kind == 'i') PlayerPrefs::SetInt(key, 2);
        if (kind == 'f') PlayerPrefs::SetFloat(key, 3.5f);
        if (kind == 's') PlayerPrefs::SetString(key, stamp);
    };
    for (const char* k : {"GamesPlayed",
                          "CurrentScene",
                          "TutorialFinished",
                          "PrestigeTutorialFinished",
                          "MusicSettingsKey",
                          "SoundsSettingsKey",
                          "BoostForAdStepsKey",
                          "LastCity",
                          "NotificationsEnabled",
                          "ManagerTimeLastStep",
                          "HappyHoursCurrentStep",
                          "HappyHoursIsCurrentCollected",
                          "BoostTutorialFinished",
                          "RewardMoneyToClaim",
                          "RewardGemsToClaim",
                          "RewardModeToClaim",
                          "RewardCurrencyToClaim",
                          "CantorCommission",
                          "CantorOfferDelay_year",
                          "CantorOfferDelay_month",
                          "CantorOfferDelay_day",
                          "CantorOfferDelay_hour",
                          "CantorOfferDelay_minute",
                          "InGameTimeday",
                          "InGameTimehours",
                          "InGameTimeminutes",
                          "InGameTimeseconds",
                          "RemoteNotificationTextIndex_DailyTitle",
                          "PushId0",
                          "PushId1",
                          "PushId2",
                          "SomeoneElsesKey"})
        put(k, 'i');
    // put stores 2, but three ids were seeded, so the count is then raised to 3 to cover PushId0
    // to PushId2. ExpectKeysLeft skips this key's value for that reason.
    put("PushesCount", 'i');
    PlayerPrefs::SetInt("PushesCount", 3);
    for (const char* k :
         {"TimebonusEarned", "MoneyEarned", "GemsEarned", "CafeFameKey", "CafeFameMultiplierKey"})
        put(k, 'f');
    for (const char* k : {"BoostForAdTimeKey", "HappyHoursFinishDate"}) put(k, 's');
    // The full reset covers towns 0 to 19; seeding one index on either side shows where it stops.
    for (int t = -1; t <= 20; ++t) {
        const std::string i = std::to_string(t);
        for (const char* k :
             {"CoffeeLvl", "GeneratorLvl", "TapBoostLvl", "WaitressLvl", "ManagerLvl", "TablesBought",
              "SeatsLvl", "UnlockedLevel", "VisitedKey", "PrestigeLevelKey", "CafeExperienceKey",
              "CoffeeToGoBought", "NewMoneyAmounts", "TutorialStepFinished"})
            put(k + i, 'i');
        put("CustomerSpawnRate" + i, 'f');
        for (const char* k :
             {"DateTimeExitCafe", "DateTimeEndBoostForAd", "DateTimeEndManagerTime",
              "DateTimeStartCakeShopCountTime", "DateTimeStartCoffeeToGoCountTime", "ManagerEndFullTime"})
            put(k + i, 's');
    }
    // These names lack the New prefix and are not the wallet keys seeded above. Both resets are
    // expected to leave them alone.
    for (int c = 0; c < 8; ++c) put("MoneyAmounts" + std::to_string(c), 'i');
    return seeded;
}

// Checks the store holds exactly `expected`, each key still with its seeded value unless in `changed`.
void ExpectKeysLeft(const std::map<std::string, char>& expected, const std::set<std::string>& changed) {
    // A map iterates in key order, which is also the order that Keys() returns.
    std::vector<std::string> want;
    for (const auto& [key, kind] : expected) want.push_back(key);
    EXPECT_EQ(Keys(), want);
    const std::string stamp = Local(2024, 3, 10, 12, 0).ToBinaryText();
    for (const auto& [key, kind] : expected) {
        // Keys in changed must still exist but may hold another value, which the calling test
        // checks itself.
        if (changed.count(key) || key == "PushesCount") continue;
        switch (kind) {
            case 'i':
                EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 2) << key;
                break;
            case 'f':
                EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(key, -1), 3.5f) << key;
                break;
            default:
                EXPECT_EQ(PlayerPrefs::GetString(key), stamp) << key;
        }
    }
}

TEST_F(GameProgressTest, FullResetDeletesExactlyTheListedKeys) {
    using G = GameProgress;
    UseZone(60);
    UseClock(Utc(2024, 5, 1, 8, 0));
    // Starts as the full seed. What the reset should delete is erased from it, and the rest must
    // survive with its value.
    std::map<std::string, char> left = SeedEveryKey();

    G::ResetProgress();
    EXPECT_NE(std::find(log_.begin(), log_.end(), "reset"), log_.end()) << "the log line";

    // Settings, fame and the prestige and boost tutorial flags are not in this list, so they are
    // expected to stay.
    for (const char* k :
         {"TimebonusEarned", "GamesPlayed", "MoneyEarned", "GemsEarned", "CurrentScene", "TutorialFinished",
          "BoostForAdStepsKey", "BoostForAdTimeKey", "ManagerTimeLastStep", "HappyHoursCurrentStep",
          "HappyHoursFinishDate", "RewardMoneyToClaim", "RewardGemsToClaim", "RewardModeToClaim",
          "CantorCommission", "PushId0", "PushId1", "PushId2", "PushesCount"})
        left.erase(k);
    // Town keys go for 0 to 19 and remain for -1 and 20. Prestige stars and café experience are
    // not listed, so they last through a full reset.
    for (int t = 0; t < 20; ++t)
        for (const char* k : {"CoffeeLvl", "GeneratorLvl", "TapBoostLvl", "WaitressLvl", "ManagerLvl",
                              "CustomerSpawnRate", "TablesBought", "UnlockedLevel", "DateTimeExitCafe",
                              "SeatsLvl", "VisitedKey", "TutorialStepFinished", "NewMoneyAmounts"})
            left.erase(k + std::to_string(t));
    // Play time is set to zero and not deleted, so its four keys stay in the store with a changed
    // value.
    const std::set<std::string> playTime = {"InGameTimeday", "InGameTimehours", "InGameTimeminutes",
                                            "InGameTimeseconds"};
    ExpectKeysLeft(left, playTime);
    for (const std::string& k : playTime) EXPECT_EQ(PlayerPrefs::GetInt(k, -1), 0) << k;

    EXPECT_EQ(G::CurrentFinishedOnScene(), 1);
    EXPECT_FALSE(G::IsTutorialFinished());
    EXPECT_FLOAT_EQ(G::GemsEarned(), 0);
    // Seven towns with the seeded 2 stars each. The gems in slot -1, checked below, survive
    // because that index lies outside the deleted range.
    EXPECT_EQ(G::GetAllStarsFromPrestige(), 14);
    EXPECT_FLOAT_EQ(G::GetCafeFame(), 3.5f);
    EXPECT_EQ(G::GetMoneyAmounts(-1), 2);
    // Exactly zero, because the installed clock does not move during the test.
    EXPECT_EQ(G::InGameTime(), TimeSpan());
}

TEST_F(GameProgressTest, PrestigeResetRebuildsTheTownAtLevelOneAndAddsAStar) {
    using G = GameProgress;
    std::map<std::string, char> left = SeedEveryKey();
    // The seeded 3.5 does not fit the seeded stars, so the multiplier is computed first: seven
    // towns with 2 stars give 1 + 14 × 0.5 = 8.
    G::SetCafeFameMultiplier();
    const float multiplierBefore = G::GetCafeFameMultiplier();
    EXPECT_FLOAT_EQ(multiplierBefore, 8.0f);  // 14 stars

    G::ResetForPrestige(2);

    // The town's keys are treated in three ways: these three are deleted, the six below are
    // written as 1, and the others stay, apart from the prestige level. The levels of other towns
    // are untouched.
    for (const char* k : {"ManagerLvl2", "CustomerSpawnRate2", "DateTimeExitCafe2"}) left.erase(k);
    const std::set<std::string> rebuilt = {"CoffeeLvl2",   "GeneratorLvl2", "TapBoostLvl2",
                                           "WaitressLvl2", "TablesBought2", "SeatsLvl2"};
    std::set<std::string> changed = rebuilt;
    // Town 2 goes from 2 stars to 3, and the multiplier, which is computed from the stars, rises
    // by a half.
    changed.insert({"PrestigeLevelKey2", "CafeFameMultiplierKey"});
    ExpectKeysLeft(left, changed);
    for (const std::string& k : rebuilt) EXPECT_EQ(PlayerPrefs::GetInt(k, -1), 1) << k;

    EXPECT_EQ(G::GetManagerLvl(2), 0);
    EXPECT_EQ(G::GetPrestigeLevel(2), 3);
    EXPECT_FLOAT_EQ(G::GetCafeFameMultiplier(), multiplierBefore + 0.5f);
    // The exit time and the spawn rate are read without an index, so town 2 has to become current
    // first. The spawn rate then shows its default 2 in place of the seeded 3.5.
    G::set_CurrentCafe(2);
    EXPECT_TRUE(G::GetTimeStampForCafeExit().IsZero());
    EXPECT_FLOAT_EQ(G::GetCustomerSpawnRate(), 2);
    EXPECT_FALSE(SyncRequested()) << "nothing here is flushed";
}

}  // namespace
