/*
 * Keeps typed preferences in memory and mirrors them into a SQLite table. Opening checks the whole
 * file and loads its rows into values_; gets read only that map, while sets and deletes change it
 * and note the key in dirty_. Commit writes the noted keys in one transaction and forgets them
 * only once that has succeeded, so a failed write is tried again by the next Commit. A damaged
 * file is renamed and a new one started; when no file can be written, db_ is null and the values
 * live in memory alone. Calls belong on the thread that constructed the store.
 */
#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
// The log is checkpointed every 100 pages (about 400 KB) and cut back to 512 KB after it.
constexpr const char* kLimitTheLog = "PRAGMA journal_size_limit=524288; PRAGMA wal_autocheckpoint=100";
// Compared word for word with what an existing file holds, so keep it byte-identical forever;
// a new layout needs a new schema version and a migration.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind BETWEEN 1 AND 3), "
    "ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID";

// Row kinds in the file, in the order of PreferenceStore::Value's alternatives.
constexpr int kKindInt = 1;
constexpr int kKindFloat = 2;
constexpr int kKindString = 3;

// Errors that say the file's content is bad, as opposed to the OS refusing access to it.
bool MeansDamaged(int rc) {
    // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff gives 11, which is SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Owns one prepared statement for a scope. It must be gone before its connection closes, because
// sqlite3_close refuses while statements remain. rc_ holds the result of the last call, so
// prepareResult speaks of the prepare only until the first Step.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int prepareResult() const { return rc_; }
    int Step() { return rc_ = sqlite3_step(stmt_); }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // A NULL column gives an empty string. The length is asked for after the text, when it counts
    // the UTF-8 bytes, and it keeps zero bytes inside the value.
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

// Runs a prepared statement to its end and makes it ready for the next use.
int Run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    // Bindings outlive a reset. Without this, an int row written after a string row would carry
    // the old svalue along.
    sqlite3_clear_bindings(stmt);
    return rc;
}

int BindKey(sqlite3_stmt* stmt, std::string_view key) {
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// An empty error means that everything moved. With an error, an empty aside says the file is still
// in place, and a set one says the file moved but its log did not.
struct MoveResult {
    fs::path aside;
    std::string error;
};

// Renames the file (and its write-ahead log, so the copy stays readable on its own) to a name that
// is not taken yet. Never replaces anything.
MoveResult MoveAside(const fs::path& file) {
    const std::string base = file.string() + ".damaged-" + UtcStamp();
    // The stamp counts whole seconds, so a second file moved within the same second gets the
    // suffix -2, the next -3. The -wal name must be free too, since a rename would silently
    // replace it.
    std::string target = base;
    for (int n = 2; Exists(target) || Exists(target + "-wal"); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) return {{}, "cannot rename it to " + target + ": " + ec.message()};
    const fs::path wal = file.string() + "-wal";
    if (Exists(wal)) {
        fs::rename(wal, target + "-wal", ec);
        if (ec) return {target, "cannot rename " + wal.string() + " to " + target + "-wal: " + ec.message()};
    }
    fs::remove(file.string() + "-shm", ec);  // an index over the log, rebuilt on open
    return {target, {}};
}

// SQLite's file: URI of a path, for the query options that only a URI can carry.
std::string FileUri(const fs::path& file, const char* query) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    // Bytes that a URI would read as syntax, and those outside printable ASCII, become %XX: a
    // space, 0x20, gives hex[2] and hex[0], so %20. The byte is unsigned so that the shift cannot
    // yield a negative index.
    for (const unsigned char c : file.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + query;
}

}  // namespace

struct PreferenceStore::Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    // A damaged file must reach its aside name exactly as it was: no checkpoint into it on close.
    bool leaveUntouched = false;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    // Statements go first, because the close refuses while one remains, and the no-checkpoint
    // setting comes before the close it governs. Finalizing null does nothing, so a Database whose
    // statements were only partly prepared can be destroyed as well.
    ~Database() {
        for (sqlite3_stmt* s : {upsert, remove, removeAll, begin, commit, rollback}) sqlite3_finalize(s);
        if (db && leaveUntouched) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
    }
    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
    int Exec(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

// The outcome of one try at opening. The connection is handed back even on failure: it stays open
// while the failing function's Statement objects are finalized, and Open can still set
// leaveUntouched before closing it.
struct PreferenceStore::OpenAttempt {
    enum class Outcome { Opened, Damaged, Failed };
    Outcome outcome = Outcome::Failed;
    std::string reason;
    std::unique_ptr<Database> db;
    KeyMap<Value> values;

    static OpenAttempt Fail(std::unique_ptr<Database> db, int rc, std::string what) {
        OpenAttempt a;
        a.outcome = MeansDamaged(rc) ? Outcome::Damaged : Outcome::Failed;
        // The message is read here, before db is moved from.
        a.reason = std::move(what) + ": " + db->Error();
        a.db = std::move(db);
        return a;
    }
    static OpenAttempt Damaged(std::unique_ptr<Database> db, std::string why) {
        OpenAttempt a;
        a.outcome = Outcome::Damaged;
        a.reason = std::move(why);
        a.db = std::move(db);
        return a;
    }
};

PreferenceStore::PreferenceStore() : owner_(std::this_thread::get_id()) {}

PreferenceStore::~PreferenceStore() {
    Close();
}

void PreferenceStore::CheckThread(const char* method) const {
    if (std::this_thread::get_id() != owner_)
        Fatal(std::string("PreferenceStore::") + method +
              " called off the thread that created the store; it is main-thread only");
}

std::string PreferenceStore::Where() const {
    return path_.empty() ? ":memory:" : path_.string();
}

bool PreferenceStore::IsOpen() const {
    return db_ != nullptr;
}

// Opens target, checks that it is intact and holds nothing but the expected table, prepares it for
// writing and loads its rows. It changes no member of the store, so Open can call it twice and
// ReadWithoutWriting can use it on a copy. With readOnly, target may be a file: URI and the steps
// for writing are skipped.
PreferenceStore::OpenAttempt PreferenceStore::TryOpen(const std::string& target, bool inMemory,
                                                      bool readOnly) const {
    using Outcome = OpenAttempt::Outcome;
    auto d = std::make_unique<Database>();
    const int flags =
        readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(target.c_str(), &d->db, flags, nullptr);
    if (rc != SQLITE_OK) return OpenAttempt::Fail(std::move(d), rc, "cannot be opened");
    sqlite3_extended_result_codes(d->db, 1);
    sqlite3_busy_timeout(d->db, 2000);
    // A file the OS lets us read but not write opens read-only without a word: say so, so that it
    // is read as such and no commit fails on it every frame.
    if (!readOnly && sqlite3_db_readonly(d->db, "main") == 1) {
        OpenAttempt a;
        a.reason = "is read-only";
        a.db = std::move(d);
        return a;
    }

    {
        // sqlite3_open_v2 does not read the file, so one that is no database shows itself here.
        // The braces finalize the statement early: only its first row is fetched, and the read
        // left open would stand in the way of changing the journal mode.
        Statement check(d->db, "PRAGMA integrity_check");
        if (check.prepareResult() != SQLITE_OK)
            return OpenAttempt::Fail(std::move(d), check.prepareResult(), "cannot be read");
        rc = check.Step();
        if (rc != SQLITE_ROW) return OpenAttempt::Fail(std::move(d), rc, "cannot be checked");
        const std::string verdict = ColumnText(check.get(), 0);
        if (verdict != "ok") return OpenAttempt::Damaged(std::move(d), "integrity check: " + verdict);
    }

    // Only our own table may be in the file: anything else is some other program's database.
    int version = 0;
    {
        Statement pragma(d->db, "PRAGMA user_version");
        if (pragma.prepareResult() != SQLITE_OK || pragma.Step() != SQLITE_ROW)
            return OpenAttempt::Fail(std::move(d), sqlite3_errcode(d->db), "cannot be read (schema version)");
        version = sqlite3_column_int(pragma.get(), 0);
    }
    // fresh stays true when the file has no schema objects; ours falls as soon as something other
    // than the exact prefs table turns up. A file with prefs and an extra index therefore ends
    // with tables at 1 but ours false.
    bool fresh = true;
    bool ours = true;
    std::string found;
    {
        Statement objects(d->db, "SELECT type, name, sql FROM sqlite_master ORDER BY name");
        if (objects.prepareResult() != SQLITE_OK)
            return OpenAttempt::Fail(std::move(d), objects.prepareResult(), "cannot be read (schema)");
        int tables = 0;
        while ((rc = objects.Step()) == SQLITE_ROW) {
            fresh = false;
            const std::string type = ColumnText(objects.get(), 0);
            const std::string name = ColumnText(objects.get(), 1);
            const std::string sql = ColumnText(objects.get(), 2);
            found += (found.empty() ? "" : ", ") + type + " " + name;
            if (type == "table" && name == "prefs" && sql == kCreateTable)
                ++tables;
            else
                ours = false;
        }
        if (rc != SQLITE_DONE) return OpenAttempt::Fail(std::move(d), rc, "cannot be read (schema)");
        if (!fresh && tables != 1) ours = false;
    }
    // Contents and version must agree: no objects with version 0, or the one table with version 1.
    // Other pairings are reported as damaged, so that Open moves the file aside and does not write
    // to it.
    if (fresh && version != 0) ours = false;
    if (!fresh && version != kSchemaVersion) ours = false;
    if (!ours)
        return OpenAttempt::Damaged(std::move(d), "unexpected schema (version " + std::to_string(version) +
                                                      "; " + (found.empty() ? "no tables" : found) + ")");
    if (readOnly && fresh) {  // nothing stored yet, and nothing can be
        OpenAttempt a;
        a.outcome = Outcome::Opened;
        a.db = std::move(d);
        return a;
    }
    if (readOnly) return ReadValues(std::move(d));

    {
        Statement journal(d->db, "PRAGMA journal_mode=WAL");
        if (journal.prepareResult() != SQLITE_OK || journal.Step() != SQLITE_ROW)
            return OpenAttempt::Fail(std::move(d), sqlite3_errcode(d->db),
                                     "cannot be switched to a write-ahead log");
        const std::string mode = ColumnText(journal.get(), 0);
        // The rollback journal a file system without shared memory falls back to is just as atomic.
        if (!inMemory && mode != "wal")
            Log::Warning("preference store: " + target + " uses journal mode " + mode + " instead of wal");
    }
    // With a write-ahead log, NORMAL syncs at checkpoints and not at each commit, so a power cut
    // may take the latest commits but does not corrupt the file. WriteChanges raises the level to
    // FULL for commits that must last.
    if ((rc = d->Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK)
        return OpenAttempt::Fail(std::move(d), rc, "cannot be set to normal sync");
    // A small log, checkpointed often: on a nearly full disk it must not be what takes the last
    // megabytes.
    if ((rc = d->Exec(kLimitTheLog)) != SQLITE_OK)
        return OpenAttempt::Fail(std::move(d), rc, "cannot have its log limited");
    if (fresh) {
        // Table and version are committed together. A crash between two separate steps could leave
        // the table with version 0, which the check above would call damaged at the next open.
        const std::string create = std::string("BEGIN; ") + kCreateTable +
                                   "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT";
        if ((rc = d->Exec(create.c_str())) != SQLITE_OK) {
            d->Exec("ROLLBACK");
            return OpenAttempt::Fail(std::move(d), rc, "cannot get its table created");
        }
    }

    // Prepared only now, because SQLite looks up the prefs table while preparing. BEGIN IMMEDIATE
    // takes the write lock at once, so a competing writer is noticed before any row is written.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&d->upsert,
         "INSERT OR REPLACE INTO prefs (key, kind, ivalue, fvalue, svalue) VALUES (?1, ?2, ?3, ?4, ?5)"},
        {&d->remove, "DELETE FROM prefs WHERE key = ?1"},
        {&d->removeAll, "DELETE FROM prefs"},
        {&d->begin, "BEGIN IMMEDIATE"},
        {&d->commit, "COMMIT"},
        {&d->rollback, "ROLLBACK"},
    };
    for (const auto& [stmt, sql] : statements) {
        rc = sqlite3_prepare_v3(d->db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK)
            return OpenAttempt::Fail(std::move(d), rc, "cannot be written (preparing statements)");
    }

    return ReadValues(std::move(d));
}

// Loads the rows into a map and takes ownership of d. A single bad row rejects the file as damaged
// and drops what was loaded so far, so a file is taken whole or not at all.
PreferenceStore::OpenAttempt PreferenceStore::ReadValues(std::unique_ptr<Database> d) {
    using Outcome = OpenAttempt::Outcome;
    int rc = SQLITE_OK;
    OpenAttempt a;
    Statement rows(d->db, "SELECT key, kind, ivalue, fvalue, svalue FROM prefs");
    if (rows.prepareResult() != SQLITE_OK)
        return OpenAttempt::Fail(std::move(d), rows.prepareResult(), "cannot be read (values)");
    while ((rc = rows.Step()) == SQLITE_ROW) {
        sqlite3_stmt* r = rows.get();
        std::string key = ColumnText(r, 0);
        const int kind = sqlite3_column_int(r, 1);
        const auto bad = [&](const char* what) {
            return OpenAttempt::Damaged(std::move(d), "key \"" + key + "\" holds " + what);
        };
        if (kind == kKindInt) {
            // A column declared INTEGER can still hold text or NULL, so the stored type is checked
            // before the value is used. The range check that follows refuses 2147483648, for
            // instance, which does not fit the 32-bit cast.
            if (sqlite3_column_type(r, 2) != SQLITE_INTEGER) return bad("an int row without an integer");
            const sqlite3_int64 v = sqlite3_column_int64(r, 2);
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                return bad("an int beyond 32 bits");
            a.values.emplace(std::move(key), Value(std::in_place_index<0>, static_cast<std::int32_t>(v)));
        } else if (kind == kKindFloat) {
            const int type = sqlite3_column_type(r, 3);
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return bad("a float row without a number");
            const double v = sqlite3_column_double(r, 3);
            // FLT_MAX is about 3.4e38, so a stored 1e39 is refused before the cast to float, which
            // could not represent it.
            if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return bad("a float that is not finite");
            a.values.emplace(std::move(key), Value(std::in_place_index<1>, static_cast<float>(v)));
        } else if (kind == kKindString) {
            if (sqlite3_column_type(r, 4) != SQLITE_TEXT) return bad("a string row without text");
            a.values.emplace(std::move(key), Value(std::in_place_index<2>, ColumnText(r, 4)));
        } else {
            return bad("an unknown kind");
        }
    }
    // Only SQLITE_DONE means the table was read to its end; after another code the map may lack
    // rows.
    if (rc != SQLITE_DONE) return OpenAttempt::Fail(std::move(d), rc, "cannot be read (values)");

    a.outcome = Outcome::Opened;
    a.db = std::move(d);
    return a;
}

OpenResult PreferenceStore::Adopt(OpenAttempt& attempt, const fs::path& file) {
    db_ = std::move(attempt.db);
    values_ = std::move(attempt.values);
    path_ = file;
    return {};
}

// Has to come after Close, which still needs dirty_ and values_ to write the last changes of the
// old file.
void PreferenceStore::Forget() {
    values_.clear();
    dirty_.clear();
    deleteAllPending_ = false;
    syncRequested_ = false;
    unsyncedCommits_ = false;
    commitFailing_ = false;
}

// Ends with the file open, with values read from a file that cannot be written, or with an empty
// store in memory; db_ is set only in the first case. A damaged file that could be moved aside and
// replaced counts as opened: the result carries no error, and movedAside names the old file.
OpenResult PreferenceStore::Open(const fs::path& file) {
    CheckThread("Open");
    Close();
    Forget();

    using Outcome = OpenAttempt::Outcome;
    const std::string name = file.string();
    OpenAttempt attempt = TryOpen(name, false);
    if (attempt.outcome == Outcome::Opened) return Adopt(attempt, file);
    if (attempt.outcome == Outcome::Failed) {
        // A folder or file that cannot be written (read-only media, no permission) can often still
        // be read: the player keeps seeing their progress, only nothing new is kept.
        if (auto read = ReadWithoutWriting(file)) {
            // db_ stays null, so Commit takes its memory-only branch and does not try the file
            // again.
            values_ = std::move(*read);
            OpenResult r{"preference store: " + name + " cannot be written (it " + attempt.reason +
                             "); its saves were read, but progress will not be kept",
                         {}};
            r.readOnly = true;
            Log::Error(r.error);
            return r;
        }
        OpenResult r{
            "preference store: " + name + " " + attempt.reason + "; keeping preferences in memory only", {}};
        Log::Error(r.error);
        return r;
    }

    attempt.db->leaveUntouched = true;
    // Closing comes before the rename: an open connection would go on using the file and its log
    // under their old names.
    attempt.db.reset();
    const MoveResult moved = MoveAside(file);
    if (!moved.error.empty()) {
        OpenResult r{"preference store: " + name + " is damaged (" + attempt.reason + ") and " + moved.error +
                         "; keeping preferences in memory only",
                     moved.aside};
        Log::Error(r.error);
        return r;
    }
    Log::Error("preference store: " + name + " is damaged (" + attempt.reason + "); moved it to " +
               moved.aside.string() + " and starting with empty preferences");

    // Nothing is left under this name, so this try creates a new file. If it fails too, there is
    // no second move.
    OpenAttempt fresh = TryOpen(name, false);
    if (fresh.outcome != Outcome::Opened) {
        OpenResult r{"preference store: " + name + " " + fresh.reason +
                         " after moving the damaged file aside; keeping preferences in memory only",
                     moved.aside};
        Log::Error(r.error);
        return r;
    }
    OpenResult r = Adopt(fresh, file);
    r.movedAside = moved.aside;
    return r;
}

std::optional<PreferenceStore::KeyMap<PreferenceStore::Value>> PreferenceStore::ReadWithoutWriting(
    const fs::path& file) const {
    using Outcome = OpenAttempt::Outcome;
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    // A copy of the file and its log in a folder of our own reads everything the last commits
    // left, the log included, which SQLite cannot do in place without writing its index.
    std::string pattern = (fs::temp_directory_path(ec) / "prefs-read-XXXXXX").string();
    // mkdtemp writes the name of the folder it creates over the X's, so pattern must be a writable
    // string and afterwards is the path to remove.
    if (!ec && mkdtemp(pattern.data())) {
        const fs::path copy = fs::path(pattern) / "prefs.sqlite";
        fs::copy_file(file, copy, ec);
        const fs::path wal = file.string() + "-wal";
        if (!ec && Exists(wal)) fs::copy_file(wal, copy.string() + "-wal", ec);
        std::optional<KeyMap<Value>> values;
        if (!ec) {
            // Opened for writing so that SQLite can replay the copied log. Only the values are
            // taken; the connection closes with this block, before the folder is removed.
            OpenAttempt reading = TryOpen(copy.string(), false);
            if (reading.outcome == Outcome::Opened) values = std::move(reading.values);
        }
        fs::remove_all(pattern, ec);
        if (values) return values;
    }
    // No room for a copy: the file alone, as of its last checkpoint.
    OpenAttempt reading = TryOpen(FileUri(file, "immutable=1"), false, true);
    if (reading.outcome == Outcome::Opened) return std::move(reading.values);
    return std::nullopt;
}

OpenResult PreferenceStore::OpenInMemory() {
    CheckThread("OpenInMemory");
    Close();
    Forget();
    OpenAttempt attempt = TryOpen(":memory:", true);
    if (attempt.outcome != OpenAttempt::Outcome::Opened)
        return {"preference store: the in-memory database " + attempt.reason, {}};
    return Adopt(attempt, {});
}

// Writes what is pending with a full sync, then lets go of the connection whether or not that
// worked. values_ stays as it is until Forget. Without an open database it does nothing, so a
// second call is harmless.
void PreferenceStore::Close() {
    CheckThread("Close");
    if (!db_) return;
    const StorageResult r = Commit(true);
    if (!r)
        Log::Error("preference store: closed " + Where() + " with changes it could not write: " + r.error);
    db_.reset();
    path_.clear();
}

// Answers from memory alone. A key held under another kind gives the default and is not converted:
// after SetFloat("a", 2.0f), GetInt("a", 7) returns 7. GetFloat and GetString follow the same
// rule.
std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    CheckThread("GetInt");
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<0>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    CheckThread("GetFloat");
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<1>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    CheckThread("GetString");
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const auto* v = std::get_if<2>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    CheckThread("SetInt");
    Put(key, Value(std::in_place_index<0>, value));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    CheckThread("SetFloat");
    // SQLite stores a NaN as NULL, and ReadValues calls a file damaged for a NULL or an infinity
    // in a float row, so one such value would cost every preference at the next open.
    if (!std::isfinite(value)) {
        Log::Error("preference store: refused " + std::to_string(value) + " for key \"" + std::string(key) +
                   "\"; only finite floats are stored, the key keeps its old value");
        return;
    }
    // SQLite drops the sign of a zero; dropping it here too keeps memory and file in agreement.
    if (value == 0.0f) value = 0.0f;
    Put(key, Value(std::in_place_index<1>, value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    CheckThread("SetString");
    Put(key, Value(std::in_place_index<2>, std::string(value)));
}

// Common path of the three setters. The comparison covers the kind as well as the value, so int 1
// followed by float 1.0 is a change and gets written.
void PreferenceStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // The game sets many keys every frame to what they already hold; those cost nothing.
        if (it->second == value) return;
        it->second = std::move(value);
    }
    MarkDirty(key);
}

void PreferenceStore::MarkDirty(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    CheckThread("HasKey");
    return values_.find(key) != values_.end();
}

std::vector<std::string> PreferenceStore::KeysForTesting() const {
    CheckThread("KeysForTesting");
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    CheckThread("DeleteKey");
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // The key is now in dirty_ but not in values_, which WriteChanges takes as an order to delete
    // its row.
    MarkDirty(key);
}

void PreferenceStore::DeleteAll() {
    CheckThread("DeleteAll");
    values_.clear();
    // Removing all rows covers the earlier changes. Keys set from now on enter dirty_ anew and are
    // written after the removal, so DeleteAll followed by SetInt("a", 1) leaves just that one row.
    dirty_.clear();
    deleteAllPending_ = true;
}

void PreferenceStore::Save() {
    CheckThread("Save");
    syncRequested_ = true;
}

bool PreferenceStore::HasPendingChanges() const {
    CheckThread("HasPendingChanges");
    return deleteAllPending_ || !dirty_.empty();
}

// Writes the pending changes, if there are some. On failure dirty_, deleteAllPending_ and
// syncRequested_ are left alone, so the next call tries the same changes plus newer ones, still
// with the sync that Save asked for.
StorageResult PreferenceStore::Commit(bool fullSync) {
    CheckThread("Commit");
    fullSync = fullSync || syncRequested_;
    if (!db_) {
        // Memory-only after a failed open: the values live on until the app ends.
        dirty_.clear();
        deleteAllPending_ = false;
        syncRequested_ = false;
        return {};
    }
    if (!deleteAllPending_ && dirty_.empty()) {
        // Earlier frames' commits are not yet synced: a checkpoint syncs the log first.
        if (fullSync && unsyncedCommits_ &&
            sqlite3_wal_checkpoint_v2(db_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) ==
                SQLITE_OK)
            unsyncedCommits_ = false;
        syncRequested_ = false;
        return {};
    }

    StorageResult r = WriteChanges(fullSync);
    if (!r) {
        // Only the first in a run of failures is logged, since the same changes may fail again on
        // each retry.
        if (!commitFailing_) Log::Error(r.error);
        commitFailing_ = true;
        // A full disk: the log cannot grow, and a failed commit never checkpoints by itself. Moving
        // the log into the file and emptying it frees the room the next frame's commit needs.
        sqlite3_wal_checkpoint_v2(db_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        return r;
    }
    if (commitFailing_) Log::Info("preference store: commits to " + Where() + " work again");
    commitFailing_ = false;
    dirty_.clear();
    deleteAllPending_ = false;
    syncRequested_ = false;
    // A synced commit syncs the whole log, earlier frames included.
    unsyncedCommits_ = !fullSync;
    return {};
}

// Puts the pending changes into one transaction, so the file gets all of them or none. It leaves
// the dirty set and the flags to Commit.
StorageResult PreferenceStore::WriteChanges(bool fullSync) {
    Database& d = *db_;
    // Takes the error text first, since the rollback would replace it. Some errors make SQLite
    // roll back by itself, hence the autocommit test. The sync level is restored last, because
    // SQLite does not let it change inside a transaction.
    const auto fail = [&](const std::string& what) {
        StorageResult r{"preference store: commit to " + Where() + " failed while " + what + ": " +
                        d.Error() + "; the changes stay pending"};
        if (!sqlite3_get_autocommit(d.db)) Run(d.rollback);
        if (fullSync) d.Exec("PRAGMA synchronous=NORMAL");
        return r;
    };
    const auto hook = [&](CommitStage stage) {
        if (commitHook_) commitHook_(stage);
    };

    if (fullSync && d.Exec("PRAGMA synchronous=FULL") != SQLITE_OK) return fail("asking for a full sync");
    if (Run(d.begin) != SQLITE_DONE) return fail("starting the transaction");
    hook(CommitStage::AfterBegin);
    if (deleteAllPending_ && Run(d.removeAll) != SQLITE_DONE) return fail("deleting every key");

    // With 5 keys half is 2, so the hook runs after two keys and before the third. With one key it
    // runs before that key, and with none it does not run.
    const std::size_t half = dirty_.size() / 2;
    std::size_t written = 0;
    for (const std::string& key : dirty_) {
        if (written++ == half) hook(CommitStage::HalfWritten);
        // The present state decides, not the history: a key that was set, deleted and set again
        // gets a single upsert.
        const auto it = values_.find(key);
        sqlite3_stmt* stmt = it == values_.end() ? d.remove : d.upsert;
        BindKey(stmt, key);
        if (it != values_.end()) {
            const Value& v = it->second;
            // The kind is the variant's index plus 1: a float has index 1 and is stored as 2. Just
            // the matching value column is bound below; the other two stay NULL.
            sqlite3_bind_int(stmt, 2, static_cast<int>(v.index()) + kKindInt);
            if (const auto* i = std::get_if<0>(&v)) {
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const auto* f = std::get_if<1>(&v)) {
                sqlite3_bind_double(stmt, 4, *f);
            } else {
                const std::string& s = std::get<2>(v);
                // No copy is needed: the string lives in values_, which this loop does not change,
                // and Run clears the binding.
                sqlite3_bind_text(stmt, 5, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        if (Run(stmt) != SQLITE_DONE) return fail("writing key \"" + key + "\"");
    }
    hook(CommitStage::BeforeCommit);
    if (Run(d.commit) != SQLITE_DONE) return fail("committing");
    if (fullSync) d.Exec("PRAGMA synchronous=NORMAL");
    return {};
}

}  // namespace engine
