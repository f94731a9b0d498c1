/*
 * Runs posted functions either on a pool of threads or, for tests, one by one on the calling
 * thread. Both executors keep a first-in first-out queue under a mutex and release that mutex
 * before running a task, so a task may post more work. The pool uses two conditions: one wakes
 * workers for work or shutdown, the other tells WaitIdle that nothing is queued or running.
 */
#include "engine/platform/Executor.h"

#include "engine/core/Log.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

ThreadPoolExecutor::ThreadPoolExecutor(int threads) {
    if (threads < 1) {
        Log::Error("ThreadPoolExecutor needs at least one thread; one is used");
        threads = 1;
    }
    // Workers start at once and use the mutex, queue and conditions, so threads_ must stay the
    // last member, built after them.
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Worker(); });
}

ThreadPoolExecutor::~ThreadPoolExecutor() {
    {
        // Set under the lock so that a worker cannot test the flag, miss the notification and then
        // sleep for good while join waits for it.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void ThreadPoolExecutor::Post(std::function<void()> work) {
    if (!work) {
        Log::Error("Executor: null work was posted and is ignored");
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void ThreadPoolExecutor::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

// A worker leaves only when stopping and nothing is queued; it checks the queue again after each
// task, so work posted by the last running task is still run.
void ThreadPoolExecutor::Worker() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // The wait ends with an empty queue only when stopping_ is set, so this is the shutdown
        // exit; work still queued is run first.
        if (queue_.empty()) return;
        auto work = std::move(queue_.front());
        queue_.pop_front();
        // Counted under the same lock as the removal, so WaitIdle never sees an empty queue and a
        // zero count while this task is in hand.
        ++running_;
        lock.unlock();
        // Work must not throw: an exception that leaves a thread's function ends the process.
        work();
        work = nullptr;  // its captures die outside the lock too
        lock.lock();
        --running_;
        if (queue_.empty() && running_ == 0) idle_.notify_all();
    }
}

void ManualExecutor::Post(std::function<void()> work) {
    if (!work) {
        Log::Error("Executor: null work was posted and is ignored");
        return;
    }
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

bool ManualExecutor::RunOne() {
    std::function<void()> work;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        work = std::move(queue_.front());
        queue_.pop_front();
    }
    work();
    return true;
}

size_t ManualExecutor::RunAll() {
    constexpr size_t kLimit = 1'000'000;
    size_t ran = 0;
    while (RunOne()) {
        // Counted after the run, so at the limit exactly a million tasks have run and the rest
        // stay queued.
        if (++ran == kLimit) {
            Log::Error(
                "ManualExecutor::RunAll stopped after a million tasks: some work keeps reposting itself");
            break;
        }
    }
    return ran;
}

// A task that is running has already left the queue and is not counted.
size_t ManualExecutor::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

namespace {
ServiceSlot<Executor>& ExecutorSlot() {
    static ServiceSlot<Executor> slot(
        [] { return std::shared_ptr<Executor>(std::make_shared<ThreadPoolExecutor>(2)); });
    return slot;
}
}  // namespace

std::shared_ptr<Executor> Executors::Current() {
    return ExecutorSlot().Current();
}

std::shared_ptr<Executor> Executors::Set(std::shared_ptr<Executor> executor) {
    return ExecutorSlot().Set(std::move(executor));  // a dropped pool drains and joins at the caller
}

}  // namespace engine
