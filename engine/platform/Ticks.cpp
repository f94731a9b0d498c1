#include "engine/platform/Ticks.h"

#include <chrono>
#include <mutex>

namespace engine {
namespace {
std::mutex& CounterMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<const TickCounter>& CounterSlot() {
    static std::shared_ptr<const TickCounter> counter;
    return counter;
}
}  // namespace

int32_t SystemTickCounter::Milliseconds() const {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return int32_t(uint32_t(uint64_t(ms.count())));
}

void ManualTickCounter::Advance(int64_t milliseconds) {
    int32_t now = value_.load();
    while (!value_.compare_exchange_weak(now, int32_t(uint32_t(now) + uint32_t(uint64_t(milliseconds))))) {
    }
}

int32_t Ticks::Milliseconds() {
    return Current()->Milliseconds();
}

std::shared_ptr<const TickCounter> Ticks::Current() {
    std::lock_guard lock(CounterMutex());
    auto& counter = CounterSlot();
    if (!counter) counter = std::make_shared<SystemTickCounter>();
    return counter;
}

std::shared_ptr<const TickCounter> Ticks::Set(std::shared_ptr<const TickCounter> counter) {
    std::lock_guard lock(CounterMutex());
    auto old = std::move(CounterSlot());
    CounterSlot() = std::move(counter);
    return old;
}

}  // namespace engine
