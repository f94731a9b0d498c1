/*
 * Tests the key-value store both in memory and on an SQLite file. Values are set and read on the
 * store, and Commit or closing carries the pending changes to the file, so the file tests close
 * and reopen before they judge what was saved. Some tests reach the file from outside, with raw
 * SQL, a second connection or overwritten bytes, to check how the store copes with other writers
 * and with damage. Errors are checked twice, in the returned result and in the lines that ErrorLog
 * collects.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <thread>

#include "engine/storage/PreferenceStore.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace {
using engine::PreferenceStore;
using storage_test::ErrorLog;
using storage_test::ReadFile;
using storage_test::TempDir;
using storage_test::WriteFile;
namespace fs = std::filesystem;

// Runs SQL on the file behind the store's back, as another program would.
void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A fatal assertion here only leaves this helper; a caller that must stop has to check for it.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message stays null on success, and sqlite3_free accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Gives each test a new store without a file, for rules that do not depend on the disk.
class PreferenceStoreTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(memory.OpenInMemory()); }

    PreferenceStore memory;
};

TEST_F(PreferenceStoreTest, AbsentKeysReadTheCallersDefault) {
    EXPECT_EQ(memory.GetInt("missing"), 0);
    EXPECT_EQ(memory.GetInt("missing", -7), -7);
    EXPECT_EQ(memory.GetFloat("missing"), 0.0f);
    EXPECT_EQ(memory.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(memory.GetString("missing"), "");
    EXPECT_EQ(memory.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(memory.HasKey("missing"));
}

TEST_F(PreferenceStoreTest, AKeyHoldsOneTypeAndOtherTypesReadTheDefault) {
    memory.SetInt("IsCafeUnlocked", 1);
    EXPECT_TRUE(memory.HasKey("IsCafeUnlocked"));
    EXPECT_EQ(memory.GetInt("IsCafeUnlocked"), 1);
    // The stored 1 is not converted to 1.0f; a read of another type behaves as if the key were
    // absent.
    EXPECT_EQ(memory.GetFloat("IsCafeUnlocked", 9.0f), 9.0f);
    EXPECT_EQ(memory.GetString("IsCafeUnlocked", "d"), "d");

    memory.SetFloat("GemsEarned", 12.0f);
    EXPECT_TRUE(memory.HasKey("GemsEarned"));
    EXPECT_EQ(memory.GetInt("GemsEarned", -1), -1);
    EXPECT_EQ(memory.GetFloat("GemsEarned"), 12.0f);

    // Storing another type replaces the value and its type.
    memory.SetString("IsCafeUnlocked", "yes");
    EXPECT_EQ(memory.GetInt("IsCafeUnlocked", -1), -1);
    EXPECT_EQ(memory.GetString("IsCafeUnlocked"), "yes");
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAll) {
    memory.SetInt("a", 1);
    memory.SetFloat("b", 2.0f);
    memory.SetString("c", "3");
    memory.DeleteKey("b");
    // Deleting a key that does not exist is allowed and has no effect on the others.
    memory.DeleteKey("never-set");
    EXPECT_TRUE(memory.HasKey("a"));
    EXPECT_FALSE(memory.HasKey("b"));
    EXPECT_EQ(memory.GetFloat("b", -1.0f), -1.0f);
    // Commits first, so that DeleteAll has to remove values that were already saved and not just
    // pending ones.
    ASSERT_TRUE(memory.Commit(false));

    memory.DeleteAll();
    EXPECT_FALSE(memory.HasKey("a"));
    EXPECT_FALSE(memory.HasKey("c"));
    memory.SetInt("after", 4);
    EXPECT_TRUE(memory.HasKey("after"));
    EXPECT_TRUE(memory.Commit(false));
}

TEST_F(PreferenceStoreTest, NonFiniteFloatsAreRefusedAndTheOldValueKept) {
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(memory.Commit(false));
        memory.SetFloat("speed", 2.5f);
        // Nothing may be pending before the bad values arrive; otherwise HasPendingChanges below
        // could not show that they were refused.
        ASSERT_TRUE(memory.Commit(false));

        ErrorLog log;
        memory.SetFloat("speed", bad);
        // A key without an earlier value must not come into being through a refused write.
        memory.SetFloat("fresh", bad);
        EXPECT_EQ(memory.GetFloat("speed"), 2.5f);
        EXPECT_FALSE(memory.HasKey("fresh"));
        EXPECT_FALSE(memory.HasPendingChanges());
        // One line for each refused call, the first naming the key it was about.
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_NE(log.lines[0].find("\"speed\""), std::string::npos) << log.lines[0];
    }
}

TEST_F(PreferenceStoreTest, OnlyRealChangesArePending) {
    memory.SetInt("i", 3);
    memory.SetFloat("f", 0.0f);
    memory.SetString("s", "x");
    ASSERT_TRUE(memory.Commit(false));

    // Setting the values the store already holds must not mark anything as changed, or each frame
    // would cause a write.
    memory.SetInt("i", 3);
    memory.SetFloat("f", 0.0f);
    memory.SetString("s", "x");
    EXPECT_FALSE(memory.HasPendingChanges());

    memory.SetFloat("f", 0.5f);
    EXPECT_TRUE(memory.HasPendingChanges());
}

TEST_F(PreferenceStoreTest, CallsFromAnotherThreadStopTheProgram) {
    // This style runs the test binary afresh for the death check instead of only forking, which is
    // the dependable way when threads are involved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The store was opened on the test's own thread in SetUp, so a call from a new thread breaks
    // its one-thread rule. The program dies in a child process, and this one goes on.
    EXPECT_DEATH(std::thread([this] { memory.SetInt("a", 1); }).join(), "SetInt called off the thread");
}

// Gives each test its own folder with a path for the file, which does not exist until a test
// creates it.
class PreferenceFileTest : public testing::Test {
  protected:
    TempDir dir;
    fs::path file = dir / "prefs.sqlite";
};

TEST_F(PreferenceFileTest, ValuesSurviveCloseAndReopen) {
    // Keys come from the game and may hold anything, SQL included.
    const std::string nul("a\0b", 3);
    const std::string tutorial = "GlobalTutorial.Intro.\u2588CurrentStep";
    // Would end the statement and drop the table if keys were pasted into the SQL text.
    const std::string quoted = "x'); DROP TABLE prefs; --";
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        store.SetFloat("big", FLT_MAX);
        // The smallest positive float; it would turn into zero if the value were rounded or
        // flushed on its way through the file.
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("negzero", -0.0f);
        store.SetFloat("third", 1.0f / 3.0f);
        store.SetString("empty", "");
        store.SetString(nul, nul);
        store.SetInt(tutorial, 3);
        store.SetString(quoted, "\u00e9t\u00e9 \U0001F370");
        store.SetInt("NewMoneyAmounts-1", 5);
        store.SetInt("a", 1);  // differs from the key "a\0b" only after the NUL
        ASSERT_TRUE(store.Commit(false));
        // Set after the last Commit and followed only by the end of the scope, so it reaches the
        // file through the destructor alone.
        store.SetInt("uncommitted", 8);  // closing commits what is pending
        // Negative zero reads back as plain zero even before the store is closed. The sign has to
        // be tested separately, since -0.0f == 0.0f is true and an equality check would pass
        // either way.
        EXPECT_FALSE(std::signbit(store.GetFloat("negzero"))) << "memory must read what the file will";
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetFloat("big"), FLT_MAX);
    EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // The default of 1.0f shows that the key was found and that the zero is not just a fallback.
    EXPECT_EQ(store.GetFloat("negzero", 1.0f), 0.0f);
    EXPECT_EQ(store.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_TRUE(store.HasKey("empty"));
    // A stored empty string is a value, so the default "d" must not come back.
    EXPECT_EQ(store.GetString("empty", "d"), "");
    EXPECT_EQ(store.GetString(nul), nul);
    EXPECT_EQ(store.GetInt(tutorial), 3);
    EXPECT_EQ(store.GetString(quoted), "\u00e9t\u00e9 \U0001F370");
    EXPECT_EQ(store.GetInt("NewMoneyAmounts-1"), 5);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetInt("uncommitted"), 8);
    EXPECT_EQ(store.GetFloat("min", -1.0f), -1.0f);  // types survive too
}

TEST_F(PreferenceFileTest, CommitWritesOnlyWhatChanged) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("changed", 1);
    store.SetInt("untouched", 2);
    ASSERT_TRUE(store.Commit(false));

    // Another writer changes a row; a commit that rewrote every key would undo that.
    Sql(file, "UPDATE prefs SET ivalue = 20 WHERE key = 'untouched'");
    store.SetInt("changed", 3);
    ASSERT_TRUE(store.Commit(false));
    // Reopening makes the two checks below look at the rows in the file and not at values held
    // since before the outside update.
    store.Close();

    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("changed"), 3);
    EXPECT_EQ(store.GetInt("untouched"), 20);
}

TEST_F(PreferenceFileTest, DeletionsReachTheFile) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("changed-then-deleted", 1);
    store.SetInt("kept", 1);
    store.SetString("replaced-by-delete-all", "x");
    ASSERT_TRUE(store.Commit(false));

    // The key is in the file with the value 1. Changed and deleted within one frame, it must end
    // up deleted, as the last call decides.
    store.SetInt("changed-then-deleted", 2);
    store.DeleteKey("changed-then-deleted");
    // This key never reached the file, so its deletion has no row to remove and the commit must
    // still succeed.
    store.SetInt("new-then-deleted", 1);
    store.DeleteKey("new-then-deleted");
    ASSERT_TRUE(store.Commit(false));
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_FALSE(store.HasKey("changed-then-deleted"));
    EXPECT_FALSE(store.HasKey("new-then-deleted"));
    EXPECT_EQ(store.GetInt("kept"), 1);

    // Keys set after DeleteAll in the same frame are all that remains.
    store.DeleteAll();
    // The key existed before DeleteAll with the value 1. If the commit cleared the table after
    // writing the new values, it would be lost; if it did not clear the table at all, the string
    // key would remain.
    store.SetInt("kept", 2);
    store.SetFloat("set-after-delete-all", 1.5f);
    ASSERT_TRUE(store.Commit(false));
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("kept"), 2);
    EXPECT_EQ(store.GetFloat("set-after-delete-all"), 1.5f);
    EXPECT_FALSE(store.HasKey("replaced-by-delete-all"));
}

TEST_F(PreferenceFileTest, AFailedCommitKeepsTheChangesForTheNextFrame) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Commit(false));

    // A second instance of the game holding the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without changing any row, so the store can
    // still read but not write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        ErrorLog log;
        store.SetInt("coins", 2);
        const engine::StorageResult first = store.Commit(false);
        EXPECT_FALSE(first);
        EXPECT_NE(first.error.find(file.string()), std::string::npos) << first.error;
        // The change to 2 must stay pending, or the later commit would have nothing left to write.
        EXPECT_TRUE(store.HasPendingChanges());
        EXPECT_FALSE(store.Commit(false));
        EXPECT_EQ(log.lines.size(), 1u) << "a failing disk is reported once, not every frame";
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The value is not set again here, so the 2 found after reopening comes from the changes kept
    // across both failed commits.
    EXPECT_TRUE(store.Commit(false));
    EXPECT_FALSE(store.HasPendingChanges());
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("coins"), 2);
}

TEST_F(PreferenceFileTest, AFileThatCannotBeOpenedIsReportedAndTheStoreKeepsValuesInMemory) {
    // SQLite creates a missing file but not a missing folder, so this path cannot be opened.
    const fs::path missing = dir / "no-such-folder" / "prefs.sqlite";
    ErrorLog log;
    PreferenceStore store;
    const engine::OpenResult r = store.Open(missing);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(missing.string()), std::string::npos) << r.error;
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(store.IsOpen());

    store.SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins"), 5);
    // Without a file there is nothing to write, and Commit reports success instead of failing on
    // each frame.
    EXPECT_TRUE(store.Commit(true));
    // The failed open must not leave a file or folder behind.
    EXPECT_TRUE(dir.Names().empty());
}

// Ways a file at the preference path can be something we must not write into.
struct Damage {
    const char* name;
    // Creates the bad file at the given path. The file does not exist before the call.
    std::function<void(const fs::path&)> make;
    const char* reason;  // part of the logged reason
};

// Leaves a valid, closed file with keys key0, key1 and so on. The values are committed when the
// store goes out of scope, so the file is complete once this returns.
void StoreSomeValues(const fs::path& file, int count) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    for (int i = 0; i < count; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
}

const Damage kDamages[] = {
    {"GarbageBytes",
     [](const fs::path& f) {
         std::string bytes;
         // A fixed pattern that is the same on each run. It starts with the bytes 0 and 239, so it
         // cannot be taken for the text that begins an SQLite file.
         for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) & 0xff);
         WriteFile(f, bytes);
     },
     "not a database"},
    {"ForeignDatabase", [](const fs::path& f) { Sql(f, "CREATE TABLE scores (id INTEGER, points INTEGER)"); },
     "unexpected schema"},
    {"AlteredTable", [](const fs::path& f) { Sql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value)"); },
     "unexpected schema"},
    {"NewerSchemaVersion",
     [](const fs::path& f) {
         StoreSomeValues(f, 1);
         // The tables are the store's own and only the version differs, so the file must be
         // refused because of the number alone.
         Sql(f, "PRAGMA user_version = 2");
     },
     "unexpected schema (version 2"},
    {"IntBeyond32Bits",
     [](const fs::path& f) {
         StoreSomeValues(f, 1);
         // SetInt takes an int and could not store this, so the row is written with SQL.
         // 5000000000 is above the 32-bit limit of 2147483647, and cutting it down silently would
         // give the player a wrong value.
         Sql(f, "INSERT INTO prefs VALUES ('huge', 1, 5000000000, NULL, NULL)");
     },
     "key \"huge\""},
    {"CorruptPages",
     [](const fs::path& f) {
         // 300 values of 100 bytes are about 30000 bytes, enough to fill the 12288 bytes that the
         // size check asks for.
         StoreSomeValues(f, 300);
         std::string bytes = ReadFile(f);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4096 to 12287 and leaves the start of the file intact, so it still
         // looks like an SQLite database and the damage shows only further in.
         for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xab);
         WriteFile(f, bytes);
     },
     ""},
};

// Lets the test framework print a parameter by its name instead of as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// Runs the same checks for each kind of damage, since the store is expected to react in the same
// way to all of them.
class DamagedFileTest : public testing::TestWithParam<Damage> {
  protected:
    TempDir dir;
    fs::path file = dir / "prefs.sqlite";
};

TEST_P(DamagedFileTest, IsMovedAsideReportedAndTheStoreStartsFresh) {
    // A fatal failure inside make only returns from make, so this check is what stops the test
    // when the bad file could not be prepared.
    ASSERT_NO_FATAL_FAILURE(GetParam().make(file));
    // Read before Open, because afterwards a fresh file stands at this path.
    const std::string original = ReadFile(file);

    ErrorLog log;
    PreferenceStore store;
    const engine::OpenResult r = store.Open(file);
    ASSERT_TRUE(r) << r.error;
    ASSERT_FALSE(r.movedAside.empty());
    EXPECT_EQ(r.movedAside.parent_path(), dir.path());
    EXPECT_EQ(r.movedAside.filename().string().rfind("prefs.sqlite.damaged-", 0), 0u) << r.movedAside;
    // Compared with == inside EXPECT_TRUE so that a failure does not print the whole binary
    // content.
    EXPECT_TRUE(ReadFile(r.movedAside) == original) << "the damaged file must be kept as it was";

    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& line = log.lines[0];
    EXPECT_NE(line.find(file.string() + " is damaged"), std::string::npos) << line;
    EXPECT_NE(line.find(r.movedAside.string()), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;

    // These are the keys that some of the damage makers stored. Nothing may be carried over from
    // the old file, not even values that could still be read.
    EXPECT_FALSE(store.HasKey("key0"));
    EXPECT_FALSE(store.HasKey("huge"));
    store.SetInt("fresh", 1);
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("fresh"), 1);
    // The second open found a healthy file, so no further line was logged.
    EXPECT_EQ(log.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFileTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST_F(PreferenceFileTest, ADamagedFileTakesItsWriteAheadLogAlong) {
    // Copy a live file and its log, as a crash would leave them, then break pages of the copy.
    const fs::path live = dir / "live.sqlite";
    StoreSomeValues(live, 300);
    PreferenceStore writer;
    // This store stays open while the files are copied, because closing the last connection would
    // normally move the log into the database and delete it.
    ASSERT_TRUE(writer.Open(live));
    writer.SetInt("coins", 7);
    ASSERT_TRUE(writer.Commit(false));
    fs::copy_file(live, file);
    fs::copy_file(live.string() + "-wal", file.string() + "-wal");
    // Kept to compare with the log that is moved aside later.
    const std::string wal = ReadFile(file.string() + "-wal");
    ASSERT_FALSE(wal.empty());
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xab);
    WriteFile(file, bytes);

    ErrorLog log;
    PreferenceStore store;
    const engine::OpenResult r = store.Open(file);
    ASSERT_TRUE(r) << r.error;
    ASSERT_FALSE(r.movedAside.empty());
    EXPECT_TRUE(ReadFile(r.movedAside) == bytes);
    EXPECT_TRUE(ReadFile(r.movedAside.string() + "-wal") == wal) << "the log must stay with its file";
    // The committed 7 was in the log. If the log had stayed at the old path, it could be taken for
    // the log of the fresh file.
    EXPECT_FALSE(store.HasKey("coins"));
}

TEST_F(PreferenceFileTest, ASecondDamagedFileNeverReplacesTheFirst) {
    WriteFile(file, std::string(2000, 'A'));
    ErrorLog log;
    PreferenceStore store;
    const fs::path first = store.Open(file).movedAside;
    // Releases the fresh file that the first open created, before the next line overwrites it.
    store.Close();
    WriteFile(file, std::string(2000, 'B'));
    // Both damaged files have the same original name and are moved within moments of each other,
    // so the second needs a name that is not yet taken.
    const fs::path second = store.Open(file).movedAside;

    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    // Different contents show which file is which: the first must still hold its A bytes after the
    // second was moved.
    EXPECT_EQ(ReadFile(first), std::string(2000, 'A'));
    EXPECT_EQ(ReadFile(second), std::string(2000, 'B'));
}

}  // namespace
