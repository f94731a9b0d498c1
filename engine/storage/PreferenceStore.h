#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/storage/StorageResult.h"

namespace engine {

// The game's key/value preferences: 32-bit ints, floats and strings under arbitrary text keys.
//
// Reads and writes only touch memory. Commit() writes every change made since the previous commit
// to SQLite in one transaction; the engine calls it once at the end of every frame (with fullSync
// when the app pauses or quits). So a crash loses at most the last frame and never leaves half a
// save. Save() writes nothing by itself: it asks the next end-of-frame commit to also sync to disk.
//
// A key holds one type at a time. Reading it as another type returns the caller's default, and
// HasKey answers for any type. Bools are stored as ints 0/1 by the callers.
//
// Main thread only: every method checks the calling thread and stops the program when called from
// another one (worker threads hand their results to the main-thread dispatcher first).
//
// File schema (user_version 1): one table, one row per key, only the column of its kind set.
//   prefs(key TEXT PRIMARY KEY, kind INTEGER (1 int, 2 float, 3 string),
//         ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID
// Anything else in the file makes it count as damaged (see Open).
class PreferenceStore {
  public:
    // Points inside Commit's transaction where the test hook runs.
    enum class CommitStage { AfterBegin, HalfWritten, BeforeCommit };
    using CommitHook = std::function<void(CommitStage)>;

    PreferenceStore();
    // Commits what is pending (synced) and closes the file.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens (or creates) the file and loads every value from it, replacing what is in memory. A
    // damaged file is moved aside to "<name>.damaged-<UTC time>", logged as an error, and the store
    // starts empty; the result names where it went. A file the OS will not open (missing folder,
    // locked by another instance, I/O error) is left alone and reported in the result; the store
    // then keeps values in memory only and Commit writes nothing. When such a file can still be
    // read, its values are loaded first (the result says readOnly).
    OpenResult Open(const std::filesystem::path& file);
    // A private SQLite database in memory, for tests: same code paths, nothing on disk.
    OpenResult OpenInMemory();
    // Commits what is pending (synced) and closes. Values stay readable in memory.
    void Close();
    bool IsOpen() const;
    // The open file; empty when in memory or closed.
    const std::filesystem::path& Path() const { return path_; }

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, std::int32_t value);
    // NaN and infinities are refused with an error line; the key keeps its old value. -0 is stored
    // as 0.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Marks that a commit is wanted and that it must reach the disk (a full sync). The
    // end-of-frame Commit does the work; nothing is written here.
    void Save();

    // Writes every change since the last successful commit in one transaction. Synchronous
    // NORMAL (safe against a crash of the app); FULL when fullSync or after Save() (safe against
    // power loss). On failure the transaction is rolled back, the changes stay pending for the
    // next frame, and the first failure of a run of them is logged; the log is then checkpointed
    // and emptied, so that a full disk has room for the next try.
    StorageResult Commit(bool fullSync);
    bool HasPendingChanges() const;

    // Tests only: runs inside Commit's transaction, so a test can kill the process right there.
    void SetCommitHookForTesting(CommitHook hook) { commitHook_ = std::move(hook); }
    // Tests only: every key held, sorted; and whether Save() was called since the last commit.
    std::vector<std::string> KeysForTesting() const;
    bool SyncRequestedForTesting() const { return syncRequested_; }

  private:
    struct Database;
    struct OpenAttempt;
    using Value = std::variant<std::int32_t, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    template <class V>
    using KeyMap = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    void CheckThread(const char* method) const;
    void Forget();  // empties memory, for a newly opened file
    void Put(std::string_view key, Value value);
    void MarkDirty(std::string_view key);
    OpenAttempt TryOpen(const std::string& target, bool inMemory, bool readOnly = false) const;
    static OpenAttempt ReadValues(std::unique_ptr<Database> d);
    std::optional<KeyMap<Value>> ReadWithoutWriting(const std::filesystem::path& file) const;
    OpenResult Adopt(OpenAttempt& attempt, const std::filesystem::path& file);
    StorageResult WriteChanges(bool fullSync);
    std::string Where() const;

    KeyMap<Value> values_;
    KeySet dirty_;  // keys changed or deleted since the last commit
    bool deleteAllPending_ = false;
    bool syncRequested_ = false;
    bool unsyncedCommits_ = false;  // commits since the last full sync
    bool commitFailing_ = false;    // so a failing disk logs once, not every frame
    std::unique_ptr<Database> db_;
    std::filesystem::path path_;
    CommitHook commitHook_;
    std::thread::id owner_;
};

}  // namespace engine
