/*
 * Checks the queue that carries work from any thread to the main thread, where RunPass runs it.
 * The tests enqueue small functions that write their names or numbers into local containers, run
 * one pass at a time and compare what ran with what is still pending. Together they fix the rule
 * that a pass takes the work present when it began, and that anything queued meanwhile waits for
 * the next one. The thread that runs a test acts as the main thread.
 */
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/MainThreadDispatcher.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using engine::MainThreadDispatcher;

TEST(MainThreadDispatcher, PassRunsOnlyWorkQueuedBeforeItBegan) {
    MainThreadDispatcher d;
    std::vector<std::string> ran;
    // The follow-up is queued while the first pass is running, so that pass ends with "a" and "b"
    // done and one piece pending. Without this limit, work that queues itself again would keep a
    // pass from ending.
    d.Enqueue([&] {
        ran.push_back("a");
        d.Enqueue([&] { ran.push_back("a-followup"); });
    });
    d.Enqueue([&] { ran.push_back("b"); });
    EXPECT_TRUE(ran.empty()) << "work never runs inside the handing call";
    EXPECT_EQ(d.PendingCount(), 2u);

    d.RunPass();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d.PendingCount(), 1u);

    d.RunPass();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "a-followup"}));
    d.RunPass();
    EXPECT_EQ(ran.size(), 3u);
}

TEST(MainThreadDispatcher, WorkHandedFromAnotherThreadDuringAPassWaitsForTheNext) {
    MainThreadDispatcher d;
    std::vector<std::string> ran;  // written only on this thread, by the passes
    // The latches force the order: the first task releases the worker, then blocks until the
    // worker has enqueued. The hand-over thus falls inside the pass on each run and does not
    // depend on timing.
    std::latch passStarted(1), handed(1);
    std::thread worker([&] {
        passStarted.wait();
        d.Enqueue([&] { ran.push_back("from-worker"); });
        handed.count_down();
    });
    d.Enqueue([&] {
        ran.push_back("first");
        passStarted.count_down();
        handed.wait();  // the worker's work is in the queue before this pass goes on
    });
    d.Enqueue([&] { ran.push_back("second"); });

    d.RunPass();
    // Joining must come after the pass. The worker waits for passStarted, which the first task
    // counts down, so a join before RunPass would hang.
    worker.join();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(d.PendingCount(), 1u);
    d.RunPass();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "from-worker"}));
}

TEST(MainThreadDispatcher, KeepsEachThreadsOrderAndLosesNothing) {
    MainThreadDispatcher d;
    constexpr int kThreads = 4, kEach = 500;
    // The worker threads just enqueue; the pushes happen in passes on this thread, so these
    // vectors need no lock.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // t and i are captured by value, because both loop variables have moved on by the time
            // the function runs.
            for (int i = 0; i < kEach; ++i) d.Enqueue([&seen, t, i] { seen[t].push_back(i); });
        });
    // Passes while the threads hand work in: each piece runs exactly once, in its thread's order.
    for (int pass = 0; pass < 50; ++pass) d.RunPass();
    // After the joins nothing more can arrive, so a single further pass picks up whatever the 50
    // overlapping passes left behind.
    for (auto& t : threads) t.join();
    d.RunPass();
    for (int t = 0; t < kThreads; ++t) {
        // The size is asserted first, so a lost piece stops the test before the loop reads past
        // the end.
        ASSERT_EQ(seen[t].size(), size_t(kEach));
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

TEST(MainThreadDispatcher, ClearInsideAPassDropsTheRestOfIt) {
    MainThreadDispatcher d;
    std::vector<std::string> ran;
    // Clear drops both the piece queued just before it and "rest-of-pass", which the running pass
    // had yet to reach. Work queued after Clear is kept and runs in the second pass.
    d.Enqueue([&] {
        ran.push_back("clearing");
        d.Enqueue([&] { ran.push_back("queued-then-cleared"); });
        d.Clear();
        EXPECT_EQ(d.PendingCount(), 0u);
        d.Enqueue([&] { ran.push_back("after-clear"); });
    });
    d.Enqueue([&] { ran.push_back("rest-of-pass"); });
    d.RunPass();
    EXPECT_EQ(ran, (std::vector<std::string>{"clearing"}));
    d.RunPass();
    EXPECT_EQ(ran, (std::vector<std::string>{"clearing", "after-clear"}));
}

TEST(MainThreadDispatcher, ATaskThatLogsAnErrorDoesNotStopTheOthers) {
    platform_test::ErrorCapture errors;
    MainThreadDispatcher d;
    int ran = 0;
    // Refusing the null function logs an error, which together with "task failed" makes the two
    // errors counted at the end.
    d.Enqueue(nullptr);
    d.Enqueue([&] {
        engine::Log::Error("task failed");
        ++ran;
    });
    d.Enqueue([&] { ++ran; });
    EXPECT_EQ(d.PendingCount(), 2u) << "the null function is refused, not queued";
    d.RunPass();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(errors.Count(), 2u);
}

TEST(MainThreadDispatcher, RefusesNestedPassesAndPassesOffTheMainThread) {
    platform_test::ErrorCapture errors;
    MainThreadDispatcher d;
    int ran = 0;
    d.Enqueue([&] {
        d.Enqueue([&] { ++ran; });
        d.RunPass();  // refused: the follow-up must wait for the next frame's pass
        EXPECT_EQ(ran, 0);
    });
    d.RunPass();
    EXPECT_EQ(errors.Count(), 1u);
    EXPECT_EQ(d.PendingCount(), 1u);

    // The temporary thread is joined in the same statement, so its refused pass is over before the
    // counts are read. The second error is this refusal; the first came from the nested pass.
    std::thread([&] { d.RunPass(); }).join();
    EXPECT_EQ(errors.Count(), 2u);
    EXPECT_EQ(d.PendingCount(), 1u) << "a refused pass leaves the work queued";
    d.RunPass();
    EXPECT_EQ(ran, 1);
}
