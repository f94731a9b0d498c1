#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// Hands work from any thread to the main thread. The engine runs one pass a frame; a pass runs, in
// FIFO order, exactly the work queued before it began. Work handed in during a pass (by a task on
// the main thread or by another thread) waits for the next pass, so a callback never runs inside
// the call that handed it in, and a task that requeues itself cannot stall a frame.
class MainThreadDispatcher {
  public:
    // The one the frame loop runs.
    static MainThreadDispatcher& Instance();

    // Thread-safe. A null function is refused with an error line.
    void Enqueue(std::function<void()> work);
    // Main thread only; the first thread to run a pass is taken as the main thread. A pass from
    // another thread, or one started inside a task, is refused with an error line.
    void RunPass();
    // Drops all work not yet run, including the rest of a pass in progress. Thread-safe.
    void Clear();
    // Work not yet run: queued for the next pass plus what is left of a pass in progress.
    size_t PendingCount() const;

  private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    size_t leftInPass_ = 0;
    uint64_t clears_ = 0;
    bool inPass_ = false;
    std::thread::id mainThread_;
};

}  // namespace engine
