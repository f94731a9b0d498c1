/*
 * Checks the two executors and the switch that selects the current one. ManualExecutor queues work
 * until the test runs it, which makes order and counts exact; ThreadPoolExecutor runs it on
 * workers and finishes what is queued before it is destroyed. Worker results reach the main thread
 * through MainThreadDispatcher, whose queue runs only in RunPass.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/platform/Executor.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using engine::ManualExecutor;
using engine::ThreadPoolExecutor;

TEST(Executor, ManualRunsByHandInPostingOrder) {
    platform_test::ErrorCapture errors;
    ManualExecutor ex;
    std::vector<int> ran;
    ex.Post([&] {
        ran.push_back(1);
        ex.Post([&] { ran.push_back(3); });  // posted by work: still run by RunAll
    });
    ex.Post([&] { ran.push_back(2); });
    // Empty work is refused with an error and not queued, so two items stay pending.
    ex.Post(nullptr);
    EXPECT_EQ(errors.Count(), 1u);
    EXPECT_EQ(ex.Pending(), 2u);
    EXPECT_TRUE(ran.empty());

    EXPECT_TRUE(ex.RunOne());
    EXPECT_EQ(ran, (std::vector<int>{1}));
    // Running the first item removed one and its body posted another: 2 - 1 + 1 = 2. The new one
    // joins the end of the queue, after item 2.
    EXPECT_EQ(ex.Pending(), 2u);
    EXPECT_EQ(ex.RunAll(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(ex.RunOne());
}

TEST(Executor, PoolRunsEverythingPostedBeforeItIsDestroyed) {
    std::atomic<int> done{0};
    {
        ThreadPoolExecutor pool(3);
        std::vector<std::thread> posters;
        for (int t = 0; t < 3; ++t)
            posters.emplace_back([&] {
                for (int i = 0; i < 200; ++i)
                    pool.Post([&] {
                        done.fetch_add(1);
                        // Follow-up work posted while the pool may already be shutting down.
                        pool.Post([&] { done.fetch_add(1); });
                    });
            });
        // Joining the posters first means no outside thread can post to a pool being destroyed;
        // from here only the pool's own work posts. The closing brace then waits for it all: 3
        // threads x 200 posts x 2 increments = 1200.
        for (auto& p : posters) p.join();
    }
    EXPECT_EQ(done.load(), 1200);
}

// The simulated SDKs' pattern: work on a worker, its result handed to the main thread.
TEST(Executor, PoolResultsReachTheGameOnlyThroughTheDispatcherPass) {
    engine::MainThreadDispatcher d;
    ThreadPoolExecutor pool(2);
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> workerRuns{0};
    // Needs no lock, because workers only enqueue closures and RunPass alone runs them, on this
    // thread.
    std::vector<int> results;  // main thread only
    for (int i = 0; i < 20; ++i)
        pool.Post([&, i] {
            EXPECT_NE(std::this_thread::get_id(), mainThread);
            workerRuns.fetch_add(1);
            d.Enqueue([&, i] {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                results.push_back(i);
            });
        });
    // Without this wait some workers might not have enqueued yet, and the exact count of 20 below
    // would depend on timing.
    pool.WaitIdle();
    EXPECT_EQ(workerRuns.load(), 20);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(d.PendingCount(), 20u);
    d.RunPass();
    EXPECT_EQ(results.size(), 20u);
}

TEST(Executor, CurrentCanBeReplacedAndPutBack) {
    auto manual = std::make_shared<ManualExecutor>();
    engine::Executors::Set(manual);
    int ran = 0;
    engine::Executors::Post([&] { ++ran; });
    EXPECT_EQ(engine::Executors::Current(), manual);
    EXPECT_EQ(manual->Pending(), 1u);
    manual->RunAll();
    EXPECT_EQ(ran, 1);

    engine::Executors::Reset();
    // Holding the shared pointer keeps the executor alive while its type is checked.
    auto current = engine::Executors::Current();
    EXPECT_NE(current, manual);
    EXPECT_NE(dynamic_cast<ThreadPoolExecutor*>(current.get()), nullptr) << "the default is a thread pool";
}
