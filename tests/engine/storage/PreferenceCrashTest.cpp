// A child process commits frames and is killed with SIGKILL; the parent then checks that the file
// holds exactly one whole frame.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/storage/PreferenceStore.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace {
using engine::PreferenceStore;
using Stage = PreferenceStore::CommitStage;
namespace fs = std::filesystem;

constexpr int kKeys = 50;

// One frame's changes: every key takes the frame number, and the marker key of the previous frame is
// replaced by this frame's, so a half-applied delete shows as well.
void WriteFrame(PreferenceStore& store, int frame) {
    store.SetInt("frame", frame);
    for (int i = 0; i < kKeys; ++i) store.SetInt("k" + std::to_string(i), frame);
    store.DeleteKey("marker" + std::to_string(frame - 1));
    store.SetString("marker" + std::to_string(frame), std::string(200, 'm'));
}

// The frame the file holds, after checking that every key agrees with it.
int CheckWholeFrame(const fs::path& file) {
    PreferenceStore store;
    const engine::OpenResult r = store.Open(file);
    EXPECT_TRUE(r) << r.error;
    EXPECT_TRUE(r.movedAside.empty()) << "a killed commit must not look like damage";
    const int frame = store.GetInt("frame");
    for (int i = 0; i < kKeys; ++i) EXPECT_EQ(store.GetInt("k" + std::to_string(i), -1), frame) << "k" << i;
    if (frame > 0) {
        EXPECT_TRUE(store.HasKey("marker" + std::to_string(frame)));
        EXPECT_FALSE(store.HasKey("marker" + std::to_string(frame - 1)));
    }
    return frame;
}

void WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) _exit(4);
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Child: continues from the frame on file and reports each committed frame number on the pipe. When
// stopAt is set, it reports -1 from inside that commit's stage and waits there to be killed.
[[noreturn]] void RunFrames(const fs::path& file, int out, int stopFrame, Stage stopStage) {
    PreferenceStore store;
    if (!store.Open(file)) _exit(2);
    int frame = store.GetInt("frame");
    store.SetCommitHookForTesting([&](Stage stage) {
        if (frame != stopFrame || stage != stopStage) return;
        const std::int32_t paused = -1;
        WriteAll(out, &paused, sizeof paused);
        for (;;) pause();
    });
    for (;;) {
        ++frame;
        WriteFrame(store, frame);
        if (!store.Commit(false)) _exit(3);
        const std::int32_t committed = frame;
        WriteAll(out, &committed, sizeof committed);
    }
}

struct Child {
    pid_t pid = -1;
    int in = -1;  // reading end of the child's reports
};

Child Start(const fs::path& file, int stopFrame, Stage stopStage) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        RunFrames(file, fds[1], stopFrame, stopStage);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

bool Read(int fd, std::int32_t& value) {
    return read(fd, &value, sizeof value) == sizeof value;
}

// Kills the child and returns the last frame it reported as committed.
int KillAndDrain(Child& child, int lastReported) {
    kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
    std::int32_t value = 0;
    while (Read(child.in, value))
        if (value > 0) lastReported = value;
    close(child.in);
    return lastReported;
}

struct StopPoint {
    const char* name;
    Stage stage;
};
void PrintTo(const StopPoint& p, std::ostream* os) {
    *os << p.name;
}

class CrashDuringCommitTest : public testing::TestWithParam<StopPoint> {
  protected:
    storage_test::TempDir dir;
    fs::path file = dir / "prefs.sqlite";
};

TEST_P(CrashDuringCommitTest, FileHoldsTheLastCommittedFrame) {
    constexpr int kStopFrame = 6;
    Child child = Start(file, kStopFrame, GetParam().stage);
    ASSERT_GT(child.pid, 0);
    std::int32_t value = 0;
    int committed = 0;
    while (Read(child.in, value) && value != -1) committed = value;
    ASSERT_EQ(value, -1) << "the child never reached the stage";
    KillAndDrain(child, committed);
    EXPECT_EQ(committed, kStopFrame - 1);
    EXPECT_EQ(CheckWholeFrame(file), kStopFrame - 1);
}

INSTANTIATE_TEST_SUITE_P(Stages, CrashDuringCommitTest,
                         testing::Values(StopPoint{"AfterBegin", Stage::AfterBegin},
                                         StopPoint{"HalfWritten", Stage::HalfWritten},
                                         StopPoint{"BeforeCommit", Stage::BeforeCommit}),
                         [](const testing::TestParamInfo<StopPoint>& info) { return info.param.name; });

TEST(CrashAtRandomMoments, EveryKillLeavesOneWholeFrame) {
    storage_test::TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    int previous = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Child child = Start(file, -1, Stage::AfterBegin);
        ASSERT_GT(child.pid, 0);
        std::int32_t first = 0;
        ASSERT_TRUE(Read(child.in, first)) << "the child did not start committing";
        usleep(static_cast<useconds_t>(delayUs(random)));
        const int reported = KillAndDrain(child, first);

        // The kill may land after a commit and before its report reaches the pipe.
        const int onFile = CheckWholeFrame(file);
        EXPECT_TRUE(onFile == reported || onFile == reported + 1) << onFile << " vs reported " << reported;
        EXPECT_GT(onFile, previous);
        previous = onFile;
        if (HasFailure()) break;
    }
}

}  // namespace
