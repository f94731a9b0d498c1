#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Where the simulated SDKs run their background work. Results go back to the game through the
// main-thread dispatcher, never by touching game state from the worker.
class Executor {
  public:
    virtual ~Executor() = default;
    // Thread-safe. A null function is refused with an error line.
    virtual void Post(std::function<void()> work) = 0;
};

// A few real threads. Destruction runs everything posted so far (work posted by running work
// included), then joins, so no completion is lost; work must therefore not wait without end.
class ThreadPoolExecutor final : public Executor {
  public:
    explicit ThreadPoolExecutor(int threads = 2);
    ~ThreadPoolExecutor() override;
    ThreadPoolExecutor(const ThreadPoolExecutor&) = delete;
    ThreadPoolExecutor& operator=(const ThreadPoolExecutor&) = delete;

    void Post(std::function<void()> work) override;
    // Blocks until nothing is queued or running. Not from inside a task of this pool.
    void WaitIdle();

  private:
    void Worker();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    int running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// Work waits until a test runs it, on the test's thread, in posting order.
class ManualExecutor final : public Executor {
  public:
    void Post(std::function<void()> work) override;
    // Runs the oldest piece of work; false when there was none.
    bool RunOne();
    // Runs work until none is left, including work posted by the work; returns how many ran.
    // Stops with an error line after a million, which only a task that keeps reposting reaches.
    size_t RunAll();
    size_t Pending() const;

  private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

// The process-wide executor: a two-thread pool made on first use, until a test replaces it.
class Executors {
  public:
    static std::shared_ptr<Executor> Current();
    // Returns the previous executor; null puts back the default pool.
    static std::shared_ptr<Executor> Set(std::shared_ptr<Executor> executor);
    static void Reset() { Set(nullptr); }
    static void Post(std::function<void()> work) { Current()->Post(std::move(work)); }
};

}  // namespace engine
