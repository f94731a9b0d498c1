/*
 * Serves millisecond readings from one replaceable process-wide counter. Ticks forwards to
 * whatever the slot holds, and the slot is given a factory for the steady-clock counter.
 */
#include "engine/platform/Ticks.h"

#include <chrono>

#include "engine/platform/ServiceSlot.h"

namespace engine {
namespace {
ServiceSlot<const TickCounter>& CounterSlot() {
    static ServiceSlot<const TickCounter> slot(
        [] { return std::shared_ptr<const TickCounter>(std::make_shared<SystemTickCounter>()); });
    return slot;
}
}  // namespace

int32_t SystemTickCounter::Milliseconds() const {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // The unsigned steps keep the low 32 bits, so 2147483648 ms comes out as -2147483648.
    return int32_t(uint32_t(uint64_t(ms.count())));
}

void ManualTickCounter::Advance(int64_t milliseconds) {
    int32_t now = value_.load();
    // A failed exchange reloads now, so the sum is redone from the latest value and no concurrent
    // advance is lost. Unsigned addition wraps where signed addition would overflow.
    while (!value_.compare_exchange_weak(now, int32_t(uint32_t(now) + uint32_t(uint64_t(milliseconds))))) {
    }
}

int32_t Ticks::Milliseconds() {
    return Current()->Milliseconds();
}

std::shared_ptr<const TickCounter> Ticks::Current() {
    return CounterSlot().Current();
}

std::shared_ptr<const TickCounter> Ticks::Set(std::shared_ptr<const TickCounter> counter) {
    return CounterSlot().Set(std::move(counter));
}

}  // namespace engine
