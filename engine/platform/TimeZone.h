#pragma once
#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

// The device's rules for turning a UTC instant into local wall-clock time and back.
// Ticks are 100 ns since 0001-01-01 00:00:00.
class TimeZone {
  public:
    virtual ~TimeZone() = default;

    // Seconds east of UTC in effect at a UTC instant.
    virtual int32_t UtcOffsetSeconds(int64_t utcTicks) const = 0;

    int64_t ToLocalTicks(int64_t utcTicks) const {
        return utcTicks + int64_t(UtcOffsetSeconds(utcTicks)) * 10'000'000;
    }
    // A wall time that the clocks skip (spring forward) maps forward by the length of the gap
    // (02:30 in a 02:00 -> 03:00 gap is 03:30); one that occurs twice (fall back) maps to the earlier
    // instant.
    int64_t ToUtcTicks(int64_t localTicks) const;
    bool IsSkipped(int64_t localTicks) const;
    bool IsAmbiguous(int64_t localTicks) const;

  private:
    struct Candidates {
        std::optional<int64_t> first, second;  // valid UTC instants, earlier first
        int64_t gapForward = 0;                // the mapping used when there is none
    };
    Candidates Resolve(int64_t localTicks) const;
};

// The machine's zone, through the C library (localtime_r and the TZ variable, read when made).
class SystemTimeZone final : public TimeZone {
  public:
    SystemTimeZone();
    int32_t UtcOffsetSeconds(int64_t utcTicks) const override;
};

// A fixed offset, optionally with one yearly daylight-saving period, for tests and the desktop's
// debug panel. Transitions are given as the wall time at which the clocks change: the start in
// standard time, the end in daylight time. A start later in the year than the end is a southern
// hemisphere rule (daylight time spans the new year).
class FixedRuleTimeZone final : public TimeZone {
  public:
    struct Transition {
        int month = 1;  // 1..12
        int day = 1;    // a day that every year has (not 29 February)
        int hour = 0;
        int minute = 0;
    };
    struct DaylightRule {
        Transition start;
        Transition end;
        int savingMinutes = 60;
    };

    explicit FixedRuleTimeZone(int standardOffsetMinutes);
    // An invalid rule is dropped with an error line; the zone then keeps its standard offset.
    FixedRuleTimeZone(int standardOffsetMinutes, DaylightRule rule);

    int32_t UtcOffsetSeconds(int64_t utcTicks) const override;

  private:
    int64_t TransitionUtcTicks(int year, const Transition& t, int32_t offsetBeforeSeconds) const;

    int32_t standardSeconds_;
    std::optional<DaylightRule> rule_;
};

// The process-wide device zone. A SystemTimeZone until a test or the debug panel replaces it.
class TimeZones {
  public:
    static std::shared_ptr<const TimeZone> Current();
    // Returns the previous zone; null puts back the system zone.
    static std::shared_ptr<const TimeZone> Set(std::shared_ptr<const TimeZone> zone);
    static void Reset() { Set(nullptr); }
};

}  // namespace engine
