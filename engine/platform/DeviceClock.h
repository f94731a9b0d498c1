#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/platform/DateTime.h"

namespace engine {

// The device's wall clock as a UTC instant. What the game calls "now" is this instant made local
// through the current zone (DateTimeNow).
class DeviceClock {
  public:
    virtual ~DeviceClock() = default;
    // Always of Utc kind.
    virtual DateTime NowUtc() const = 0;
};

class SystemClock final : public DeviceClock {
  public:
    DateTime NowUtc() const override;
};

// The system clock moved by an offset that can change while it runs: the desktop's debug panel
// uses it to skip days forward or set the clock back without freezing time.
class OffsetClock final : public DeviceClock {
  public:
    explicit OffsetClock(TimeSpan offset = {}) : offsetTicks_(offset.Ticks()) {}
    DateTime NowUtc() const override;
    void SetOffset(TimeSpan offset) { offsetTicks_ = offset.Ticks(); }
    TimeSpan Offset() const { return TimeSpan(offsetTicks_); }

  private:
    std::atomic<int64_t> offsetTicks_;
};

// A clock that moves only when told to, in either direction. Safe to read from any thread.
class ManualClock final : public DeviceClock {
  public:
    // Starts at 2024-01-01 00:00:00 UTC.
    ManualClock();
    // A Local value is made UTC with the current zone; other kinds are taken as UTC.
    explicit ManualClock(DateTime start) { Set(start); }

    DateTime NowUtc() const override { return DateTime(utcTicks_, DateTimeKind::Utc); }
    void Set(DateTime instant);
    // Negative spans move the clock back.
    void Advance(TimeSpan span);
    void AdvanceSeconds(double seconds) { Advance(TimeSpan::FromSeconds(seconds)); }

  private:
    std::atomic<int64_t> utcTicks_{0};
};

// The process-wide device clock: a SystemClock until a test or the app replaces it.
class Clocks {
  public:
    static std::shared_ptr<const DeviceClock> Current();
    // Returns the previous clock; null puts back the system clock.
    static std::shared_ptr<const DeviceClock> Set(std::shared_ptr<const DeviceClock> clock);
    static void Reset() { Set(nullptr); }
};

// "Now" of the game: the current clock's instant in the current zone, of Local kind.
DateTime DateTimeNow();
// Midnight of DateTimeNow().
DateTime DateTimeToday();
DateTime DateTimeUtcNow();

}  // namespace engine
