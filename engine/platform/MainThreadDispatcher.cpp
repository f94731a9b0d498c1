/*
 * Swaps the shared queue into a local one at the start of a pass and runs the tasks with the mutex
 * released, so a task may itself call Enqueue, Clear or PendingCount. Clear cannot reach that
 * local queue; it raises a counter that the pass compares before each task.
 */
#include "engine/platform/MainThreadDispatcher.h"

#include "engine/core/Log.h"

namespace engine {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    static MainThreadDispatcher dispatcher;
    return dispatcher;
}

void MainThreadDispatcher::Enqueue(std::function<void()> work) {
    if (!work) {
        Log::Error("MainThreadDispatcher: null work was enqueued and is ignored");
        return;
    }
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void MainThreadDispatcher::RunPass() {
    std::deque<std::function<void()>> pass;
    uint64_t clearsAtStart;
    {
        std::lock_guard lock(mutex_);
        const auto self = std::this_thread::get_id();
        // A default thread id stands for no thread, so the first caller claims the role.
        if (mainThread_ == std::thread::id()) mainThread_ = self;
        if (mainThread_ != self) {
            Log::Error("MainThreadDispatcher::RunPass called off the main thread; nothing was run");
            return;
        }
        if (inPass_) {
            Log::Error("MainThreadDispatcher::RunPass called from inside a task; nothing more was run");
            return;
        }
        pass.swap(queue_);  // the snapshot: later work goes to the fresh queue, for the next pass
        leftInPass_ = pass.size();
        clearsAtStart = clears_;
        inPass_ = true;
    }
    while (!pass.empty()) {
        {
            std::lock_guard lock(mutex_);
            // Checked before the decrement, as Clear has zeroed leftInPass_ and it would wrap.
            // With three tasks queued and the first calling Clear, the second turn stops here and
            // two are dropped.
            if (clears_ != clearsAtStart) break;  // a task or another thread cleared the rest
            --leftInPass_;
        }
        auto work = std::move(pass.front());
        pass.pop_front();
        work();
    }
    std::lock_guard lock(mutex_);
    leftInPass_ = 0;
    inPass_ = false;
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    leftInPass_ = 0;
    ++clears_;
}

size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + leftInPass_;
}

}  // namespace engine
