/*
 * Gives the platform tests scoped replacements for process-wide services: a log sink that gathers
 * errors, and a time zone with a hand-driven clock. Each class installs its replacement in the
 * constructor and undoes it in the destructor, so a test needs just a local variable. FixedZone
 * builds a zone to hand to ScopedDevice.
 */
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/TimeZone.h"

namespace platform_test {

// Collects error lines while alive (thread-safe: workers may log too).
class ErrorCapture {
  public:
    ErrorCapture() {
        // The sink holds this pointer, so it must be replaced before the members are destroyed,
        // which the destructor body does. Nested captures have to end in reverse order, since each
        // one restores the sink it found. Lines below Error are dropped and not passed on to the
        // previous sink.
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Error) return;
            std::lock_guard lock(mutex_);
            errors_.emplace_back(line);
        });
    }
    ~ErrorCapture() { engine::Log::SetSink(std::move(previous_)); }
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // logging.
    std::vector<std::string> Errors() const {
        std::lock_guard lock(mutex_);
        return errors_;
    }
    size_t Count() const { return Errors().size(); }

  private:
    engine::Log::Sink previous_;
    mutable std::mutex mutex_;
    std::vector<std::string> errors_;
};

// Installs a device zone and clock for one test and puts the real ones back after.
class ScopedDevice {
  public:
    // clock_ takes its share before the parameter is moved into Clocks::Set, so Clock() returns
    // the very clock that was installed.
    explicit ScopedDevice(
        std::shared_ptr<const engine::TimeZone> zone,
        std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>())
        : clock_(clock) {
        engine::TimeZones::Set(std::move(zone));
        engine::Clocks::Set(std::move(clock));
    }
    ~ScopedDevice() {
        engine::TimeZones::Reset();
        engine::Clocks::Reset();
    }
    engine::ManualClock& Clock() { return *clock_; }

  private:
    std::shared_ptr<engine::ManualClock> clock_;
};

// The offset is in minutes east of UTC, so 60 means UTC+1, with no daylight rule.
inline std::shared_ptr<engine::FixedRuleTimeZone> FixedZone(int offsetMinutes) {
    return std::make_shared<engine::FixedRuleTimeZone>(offsetMinutes);
}

}  // namespace platform_test
