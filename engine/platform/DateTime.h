#pragma once
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeZone;

inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
// 0001-01-01 to 1970-01-01, in ticks.
inline constexpr int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;
// 9999-12-31 23:59:59.9999999, the last tick a date can hold.
inline constexpr int64_t kMaxDateTicks = 3'652'059 * kTicksPerDay - 1;

// A length of time in 100 ns ticks; components truncate toward zero, as clock texts expect.
class TimeSpan {
  public:
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);
    static constexpr TimeSpan FromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds) {
        return TimeSpan(days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute +
                        seconds * kTicksPerSecond);
    }

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr double TotalDays() const { return double(ticks_) / kTicksPerDay; }
    constexpr double TotalHours() const { return double(ticks_) / kTicksPerHour; }
    constexpr double TotalMinutes() const { return double(ticks_) / kTicksPerMinute; }
    constexpr double TotalSeconds() const { return double(ticks_) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return double(ticks_) / kTicksPerMillisecond; }
    constexpr int Days() const { return int(ticks_ / kTicksPerDay); }
    constexpr int Hours() const { return int(ticks_ / kTicksPerHour % 24); }
    constexpr int Minutes() const { return int(ticks_ / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return int(ticks_ / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return int(ticks_ / kTicksPerMillisecond % 1000); }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

  private:
    int64_t ticks_ = 0;
};

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date-time in 100 ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian), with a kind.
// A Local value holds the wall-clock ticks of the device's zone, so its date parts and differences
// are wall-clock arithmetic (a day across a DST change is 23 or 25 real hours). Comparison and
// difference look at the ticks only, never at the kind. Ticks 0 is the zero date that stands for
// "no value".
class DateTime {
  public:
    constexpr DateTime() = default;
    // Out-of-range ticks are clamped to the calendar's range, with an error line.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    // An invalid date (month 13, 29 Feb of a common year, ...) gives nothing.
    static std::optional<DateTime> TryFromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                                int second = 0,
                                                DateTimeKind kind = DateTimeKind::Unspecified);
    // As TryFromParts, but an invalid date gives the zero date and an error line.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    static constexpr DateTime Zero() { return DateTime(); }

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    constexpr bool IsZero() const { return ticks_ == 0; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int(ticks_ / kTicksPerHour % 24); }
    int Minute() const { return int(ticks_ / kTicksPerMinute % 60); }
    int Second() const { return int(ticks_ / kTicksPerSecond % 60); }
    int Millisecond() const { return int(ticks_ / kTicksPerMillisecond % 1000); }
    // 0 = Sunday .. 6 = Saturday.
    int DayOfWeek() const;
    // 1 .. 366.
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % kTicksPerDay); }

    // Results past the calendar's ends are clamped, with an error line. Fractions round to the tick.
    DateTime Add(TimeSpan span) const;
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // Kind conversions. An Unspecified value counts as UTC when made local and as local when made
    // UTC. The overloads without a zone use the current device zone (TimeZones::Current()).
    DateTime ToLocalTime(const TimeZone& zone) const;
    DateTime ToUniversalTime(const TimeZone& zone) const;
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // The 64-bit packed form of stored timestamps: kind in the top two bits, ticks in the low 62.
    // A Local value packs its UTC instant (so it survives a change of zone), negative UTC ticks
    // wrapped by 2^62; unpacking converts it back with the zone's rules at the moment of reading.
    int64_t ToBinary(const TimeZone& zone) const;
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t packed, const TimeZone& zone);
    static DateTime FromBinary(int64_t packed);

    // The packed form as signed decimal text. Reading: empty text is the zero date; text that is not
    // a decimal 64-bit integer is the zero date with an error line.
    std::string ToBinaryText() const;
    static DateTime FromBinaryText(std::string_view text);
    static DateTime FromBinaryText(std::string_view text, const TimeZone& zone);

    // Patterns: yyyy, MM/M, dd/d, HH/H, mm/m, ss/s (two letters = two digits; one letter = one or
    // two digits when parsing); every other character is literal. Parsing needs the whole text to
    // match and a valid date, and gives an Unspecified value.
    std::string Format(std::string_view pattern) const;
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);

    // The default date text of stored dates (visit days, the last active-day date): the invariant
    // culture's general form "MM/dd/yyyy HH:mm:ss", the same on every device.
    static constexpr std::string_view kDefaultTextPattern = "MM/dd/yyyy HH:mm:ss";
    std::string ToDefaultText() const { return Format(kDefaultTextPattern); }
    // Also takes one-digit month, day or hour, and a date with no time (midnight).
    static std::optional<DateTime> ParseDefaultText(std::string_view text);

  private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// For test failure messages and logs: "03/10/2024 12:00:00.0000000 (Local)", "1.02:03:04.5000000".
std::ostream& operator<<(std::ostream& out, const DateTime& t);
std::ostream& operator<<(std::ostream& out, const TimeSpan& span);

}  // namespace engine
