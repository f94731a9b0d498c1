#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

// A millisecond counter like a phone's environment tick count: signed 32 bits, wrapping from
// 2^31 - 1 to -2^31 after about 24.9 days of uptime. Only differences (Ticks::Elapsed) and seeds
// are meaningful.
class TickCounter {
  public:
    virtual ~TickCounter() = default;
    virtual int32_t Milliseconds() const = 0;
};

// Milliseconds of the monotonic clock (time since boot on Linux), truncated to 32 bits.
class SystemTickCounter final : public TickCounter {
  public:
    int32_t Milliseconds() const override;
};

class ManualTickCounter final : public TickCounter {
  public:
    explicit ManualTickCounter(int32_t start = 0) : value_(start) {}
    int32_t Milliseconds() const override { return value_; }
    void Set(int32_t value) { value_ = value; }
    // Wraps as the real counter does.
    void Advance(int64_t milliseconds);

  private:
    std::atomic<int32_t> value_;
};

class Ticks {
  public:
    // The current counter's value.
    static int32_t Milliseconds();
    // Milliseconds from one reading to a later one, right across a wrap (for spans under 24.9 days).
    static int32_t Elapsed(int32_t from, int32_t to) { return int32_t(uint32_t(to) - uint32_t(from)); }

    static std::shared_ptr<const TickCounter> Current();
    // Returns the previous counter; null puts back the system counter.
    static std::shared_ptr<const TickCounter> Set(std::shared_ptr<const TickCounter> counter);
    static void Reset() { Set(nullptr); }
};

}  // namespace engine
