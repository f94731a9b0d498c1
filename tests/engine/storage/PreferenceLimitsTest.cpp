// The store on a disk that fills up and in a folder it may not write.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/storage/PreferenceStore.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace {
using engine::PreferenceStore;
using storage_test::TempDir;
namespace fs = std::filesystem;

// Runs `body` in a child process and returns its exit code (-1 when it died of a signal), so
// that limits and identities set there never reach the test runner.
template <class F>
int InChild(F body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Filler(int frame, int key) {
    return std::string(200, static_cast<char>('a' + (frame + key) % 26));
}

// A disk that has no room left beyond a few hundred kilobytes (the file-size limit stands in for
// it: writes past it fail as on a full disk). Every frame changes fifty keys.
TEST(PreferenceLimits, AFullDiskLosesNothingAndSavingResumesWithoutMoreRoom) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    const int code = InChild([&] {
        PreferenceStore store;
        if (!store.Open(file)) return 10;
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{300 * 1024, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;
        int failed = 0, frame = 0;
        for (; frame < 200; ++frame) {
            for (int k = 0; k < 50; ++k) store.SetString("key" + std::to_string(k), Filler(frame, k));
            store.SetInt("frame", frame);
            if (!store.Commit(false)) ++failed;
        }
        // The log may fill now and then; it must never stop the store for good.
        if (!store.Commit(false)) return 12;
        if (store.HasPendingChanges()) return 13;
        store.Close();
        if (!store.Open(file)) return 14;
        if (store.GetInt("frame", -1) != frame - 1) return 15;
        for (int k = 0; k < 50; ++k)
            if (store.GetString("key" + std::to_string(k)) != Filler(frame - 1, k)) return 16;
        return 0;
    });
    EXPECT_EQ(code, 0);
    // The log is kept small, so that it is not what fills a disk.
    std::error_code ec;
    const auto wal = fs::file_size(dir / "prefs.sqlite-wal", ec);
    EXPECT_TRUE(ec || wal <= 600 * 1024) << wal;
}

TEST(PreferenceLimits, ChangesMadeWhileNothingFitsAreWrittenOnceRoomReturns) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    const int code = InChild([&] {
        PreferenceStore store;
        if (!store.Open(file)) return 10;
        store.SetInt("coins", 1);
        if (!store.Commit(false)) return 11;
        signal(SIGXFSZ, SIG_IGN);
        rlimit full{0, RLIM_INFINITY};  // no byte more fits anywhere
        if (setrlimit(RLIMIT_FSIZE, &full) != 0) return 12;
        for (int frame = 0; frame < 20; ++frame) {
            store.SetInt("coins", 100 + frame);
            store.SetString("note" + std::to_string(frame), Filler(frame, 0));
            if (store.Commit(false)) return 13;  // nothing can be written
        }
        if (!store.HasPendingChanges()) return 14;
        rlimit room{RLIM_INFINITY, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &room) != 0) return 15;
        if (!store.Commit(false)) return 16;
        store.Close();
        if (!store.Open(file)) return 17;
        if (store.GetInt("coins") != 119) return 18;
        for (int frame = 0; frame < 20; ++frame)
            if (store.GetString("note" + std::to_string(frame)) != Filler(frame, 0)) return 19;
        return 0;
    });
    EXPECT_EQ(code, 0);
}

// A save folder the game may read but not write: the player still sees their progress, and the
// result says that nothing will be kept.
TEST(PreferenceLimits, AFolderThatCannotBeWrittenIsStillRead) {
    TempDir dir;
    const fs::path folder = dir / "saves";
    fs::create_directory(folder);
    const fs::path file = folder / "prefs.sqlite";
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("SeatsLvl0", 7);
        store.SetFloat("CafeFameKey", 321.5f);
    }
    for (const char* left : {"", "-wal"}) {
        SCOPED_TRACE(std::string("with a ") + (*left ? "write-ahead log left" : "clean close"));
        if (*left) {
            // A crash left committed frames in the log: the files as they were before the close.
            PreferenceStore store;
            ASSERT_TRUE(store.Open(file));
            store.SetInt("SeatsLvl0", 8);
            ASSERT_TRUE(store.Commit(false));
            const auto keep = fs::copy_options::overwrite_existing;
            fs::copy_file(file, dir / "db-copy", keep);
            fs::copy_file(file.string() + "-wal", dir / "wal-copy", keep);
            store.Close();
            fs::copy_file(dir / "db-copy", file, keep);
            fs::copy_file(dir / "wal-copy", file.string() + "-wal", keep);
        }
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
        const int expectedSeats = *left ? 8 : 7;
        const int code = InChild([&] {
            // The superuser writes anywhere: read as another user, to whom the folder is closed.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 20;
            PreferenceStore store;
            const engine::OpenResult r = store.Open(file);
            if (r.ok() || !r.readOnly) return 21;
            if (r.error.find("will not be kept") == std::string::npos) return 22;
            if (store.GetInt("SeatsLvl0") != expectedSeats) return 23;
            if (store.GetFloat("CafeFameKey") != 321.5f) return 24;
            store.SetInt("SeatsLvl0", 9);  // played on: kept in memory, written nowhere
            if (!store.Commit(true) || store.GetInt("SeatsLvl0") != 9) return 25;
            return 0;
        });
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(code, 0);
        PreferenceStore after;
        ASSERT_TRUE(after.Open(file));
        EXPECT_EQ(after.GetInt("SeatsLvl0"), expectedSeats);
    }
}

}  // namespace
