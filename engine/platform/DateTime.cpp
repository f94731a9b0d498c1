/*
 * Implements date-times as a tick count from 0001-01-01 plus a kind, and time spans as signed tick
 * counts. The constructor clamps ticks to the calendar, so arithmetic can hand it an out-of-range
 * result and get the nearest end, with a log entry. Calendar fields are worked out from the ticks
 * on demand. Binary packing puts the kind in the top two bits and stores local times as UTC, so
 * reading one back depends on the zone given. Format and ParseExact share one pattern walker and
 * therefore accept the same tokens.
 */
#include "engine/platform/DateTime.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/platform/Calendar.h"
#include "engine/platform/TimeZone.h"

namespace engine {
namespace {

// Packed layout: bit 63 marks Local, bit 62 marks Utc, neither means Unspecified. The largest
// calendar tick count is below 2^62, so it never reaches the flag bits.
constexpr int64_t kLocalFlag = int64_t(uint64_t(1) << 63);
constexpr int64_t kUtcFlag = int64_t(1) << 62;
constexpr int64_t kTicksMask = kUtcFlag - 1;  // the low 62 bits
constexpr int64_t kTicksCeiling = kUtcFlag;   // 2^62, added to a negative UTC count when packing

int64_t Clamp(int64_t ticks) {
    return ticks < 0 ? 0 : ticks > kMaxDateTicks ? kMaxDateTicks : ticks;
}

// Far enough past either end of the calendar for Add to notice, near enough not to overflow.
constexpr double kSpanLimit = double(kTicksCeiling);

// Rounds to the nearest tick, halves away from zero. NaN has to be caught first because it passes
// both limit comparisons, and converting it to an integer is undefined; infinities are cut to the
// limits.
TimeSpan SpanOf(double units, double ticksPerUnit, const char* what) {
    double ticks = std::round(units * ticksPerUnit);
    if (std::isnan(ticks)) {
        Log::Error(std::string("A time span of NaN ") + what + " was taken as zero");
        return TimeSpan();
    }
    if (ticks > kSpanLimit) ticks = kSpanLimit;
    if (ticks < -kSpanLimit) ticks = -kSpanLimit;
    return TimeSpan(int64_t(ticks));
}

struct Token {
    char letter = 0;  // 0 for a literal character
    int count = 1;
};

bool IsPatternLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'm' || c == 's';
}

// A year must be exactly yyyy; the other letters may appear once or twice, so MMM is refused.
bool IsSupported(const Token& t) {
    return t.letter == 'y' ? t.count == 4 : t.count == 1 || t.count == 2;
}

// Splits the pattern into runs of one letter and single literal characters, passing each to visit
// in order. Returns false when visit does or when a run is unsupported. Earlier tokens have
// already been visited by then, so callers must discard partial results.
template <class Visit>
bool ForEachToken(std::string_view pattern, Visit visit) {
    for (size_t i = 0; i < pattern.size();) {
        Token t;
        if (IsPatternLetter(pattern[i])) {
            t.letter = pattern[i];
            size_t j = i;
            while (j < pattern.size() && pattern[j] == t.letter) ++j;
            t.count = int(j - i);
            if (!IsSupported(t)) {
                Log::Error("Unsupported date pattern token '" + std::string(pattern.substr(i, j - i)) +
                           "' in \"" + std::string(pattern) + "\"");
                return false;
            }
            i = j;
        } else {
            t.count = 0;
            ++i;
        }
        // The index has already moved past the token, so i - 1 is its last character, which for a
        // literal is the character itself.
        if (!visit(t, pattern[i - 1])) return false;
    }
    return true;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return SpanOf(seconds, kTicksPerSecond, "seconds");
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return SpanOf(minutes, kTicksPerMinute, "minutes");
}
TimeSpan TimeSpan::FromHours(double hours) {
    return SpanOf(hours, kTicksPerHour, "hours");
}
TimeSpan TimeSpan::FromDays(double days) {
    return SpanOf(days, kTicksPerDay, "days");
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(Clamp(ticks)), kind_(kind) {
    if (ticks_ != ticks)
        Log::Error("Date-time ticks " + std::to_string(ticks) +
                   " are outside 0001-01-01..9999-12-31; clamped");
}

std::optional<DateTime> DateTime::TryFromParts(int year, int month, int day, int hour, int minute, int second,
                                               DateTimeKind kind) {
    using namespace std::chrono;
    // Ranges are checked before the chrono types are built, since those hold small unsigned values
    // and could turn a large or negative number into a valid one.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    year_month_day ymd{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                       std::chrono::day{unsigned(day)}};
    // Catches days the month lacks: 2023-02-29 fails here, while 2024-02-29 passes.
    if (!ymd.ok()) return std::nullopt;
    return DateTime(
        calendar::TicksOf(ymd) + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond,
        kind);
}

// For callers that need a value whatever the input: a bad date is logged and becomes the default
// date-time instead of an empty optional.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
    if (auto d = TryFromParts(year, month, day, hour, minute, second, kind)) return *d;
    char text[96];
    std::snprintf(text, sizeof text, "Invalid date %04d-%02d-%02d %02d:%02d:%02d; the zero date is used",
                  year, month, day, hour, minute, second);
    Log::Error(text);
    return DateTime();
}

int DateTime::Year() const {
    return int(calendar::CivilOf(ticks_).year());
}
int DateTime::Month() const {
    return int(unsigned(calendar::CivilOf(ticks_).month()));
}
int DateTime::Day() const {
    return int(unsigned(calendar::CivilOf(ticks_).day()));
}

// Counts from Sunday as 0 to Saturday as 6.
int DateTime::DayOfWeek() const {
    return int(std::chrono::weekday{calendar::DayOf(ticks_)}.c_encoding());
}

int DateTime::DayOfYear() const {
    using namespace std::chrono;
    sys_days day = calendar::DayOf(ticks_);
    sys_days jan1{year_month_day{day}.year() / January / 1};
    // One is added so that 1 January is day 1; 1 March is day 60, or 61 in a leap year.
    return int((day - jan1).count()) + 1;
}

DateTime DateTime::Add(TimeSpan span) const {
    int64_t result;
    // On overflow the result is set one tick outside the calendar on the side the span points to,
    // so the constructor clamps it to that end and logs it.
    if (__builtin_add_overflow(ticks_, span.Ticks(), &result))
        result = span.Ticks() < 0 ? -1 : kMaxDateTicks + 1;
    return DateTime(result, kind_);
}

// Only a Local value is returned unchanged; an Unspecified one is taken as UTC. ToUniversalTime
// makes the opposite assumption and takes Unspecified as local.
DateTime DateTime::ToLocalTime(const TimeZone& zone) const {
    if (kind_ == DateTimeKind::Local) return *this;
    // Clamping here keeps the constructor from logging when the zone shift crosses an end of the
    // calendar.
    return DateTime(Clamp(zone.ToLocalTicks(ticks_)), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime(const TimeZone& zone) const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(Clamp(zone.ToUtcTicks(ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    return ToLocalTime(*TimeZones::Current());
}
DateTime DateTime::ToUniversalTime() const {
    return ToUniversalTime(*TimeZones::Current());
}

int64_t DateTime::ToBinary(const TimeZone& zone) const {
    switch (kind_) {
        case DateTimeKind::Local: {
            int64_t utc = zone.ToUtcTicks(ticks_);  // may fall before 0001-01-01 east of Greenwich
            // Midnight of 0001-01-01 in a zone two hours ahead is minus two hours in UTC. It is
            // stored as 2^62 minus two hours, which is positive and leaves bit 62 clear for
            // FromBinary to undo.
            if (utc < 0) utc += kTicksCeiling;
            return utc | kLocalFlag;
        }
        case DateTimeKind::Utc:
            return ticks_ | kUtcFlag;
        case DateTimeKind::Unspecified:
            break;
    }
    return ticks_;
}

int64_t DateTime::ToBinary() const {
    return ToBinary(*TimeZones::Current());
}

// Undoes ToBinary. The Local bit is tested first, so it wins if both flags are set. An oversized
// Utc or Unspecified count gives the default date-time with a log entry, while a Local one is
// clamped.
DateTime DateTime::FromBinary(int64_t packed, const TimeZone& zone) {
    int64_t ticks = packed & kTicksMask;
    if (packed & kLocalFlag) {
        // A UTC count within a day below the ceiling was a negative one wrapped by the packing.
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        // The offset is looked up with a clamped instant, but added to the unclamped count. In the
        // two-hour example, minus two hours plus the offset returns exactly to midnight.
        int64_t local = ticks + int64_t(zone.UtcOffsetSeconds(Clamp(ticks))) * kTicksPerSecond;
        return DateTime(Clamp(local), DateTimeKind::Local);
    }
    if (packed & kUtcFlag) {
        if (ticks > kMaxDateTicks) {
            Log::Error("Packed date-time " + std::to_string(packed) +
                       " is out of range; the zero date is used");
            return DateTime();
        }
        return DateTime(ticks, DateTimeKind::Utc);
    }
    // Both flag bits are clear here, so the value can't be negative and only the upper bound needs
    // a test.
    if (packed > kMaxDateTicks) {
        Log::Error("Packed date-time " + std::to_string(packed) + " is out of range; the zero date is used");
        return DateTime();
    }
    return DateTime(packed, DateTimeKind::Unspecified);
}

DateTime DateTime::FromBinary(int64_t packed) {
    return FromBinary(packed, *TimeZones::Current());
}

std::string DateTime::ToBinaryText() const {
    return std::to_string(ToBinary());
}

DateTime DateTime::FromBinaryText(std::string_view text) {
    return FromBinaryText(text, *TimeZones::Current());
}

DateTime DateTime::FromBinaryText(std::string_view text, const TimeZone& zone) {
    // Empty text gives the default date-time without a log entry, unlike malformed text.
    if (text.empty()) return DateTime();
    int64_t packed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), packed);
    // The end check rejects trailing characters, as in "12x", and the error code covers overflow
    // and text with no leading number. Spaces or a plus sign in front fail too.
    if (ec != std::errc() || end != text.data() + text.size()) {
        Log::Error("Timestamp text \"" + std::string(text) +
                   "\" is not a decimal 64-bit integer; the zero date is used");
        return DateTime();
    }
    return FromBinary(packed, zone);
}

// Letters outside yMdHms are copied as they are, so T and Z need no quoting. There is no escape
// for the six pattern letters.
std::string DateTime::Format(std::string_view pattern) const {
    auto ymd = calendar::CivilOf(ticks_);
    std::string out;
    bool ok = ForEachToken(pattern, [&](const Token& t, char c) {
        int value = 0;
        switch (t.letter) {
            case 0:
                out += c;
                return true;
            case 'y':
                value = int(ymd.year());
                break;
            case 'M':
                value = int(unsigned(ymd.month()));
                break;
            case 'd':
                value = int(unsigned(ymd.day()));
                break;
            case 'H':
                value = Hour();
                break;
            case 'm':
                value = Minute();
                break;
            case 's':
                value = Second();
                break;
        }
        char digits[8];
        // The letter count is a minimum width: month 7 prints as 7 for M and 07 for MM, while
        // month 12 prints in full for both.
        std::snprintf(digits, sizeof digits, "%0*d", t.count, value);
        out += digits;
        return true;
    });
    // For an unsupported pattern the pattern itself is returned, not the part built so far.
    return ok ? out : std::string(pattern);
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    // Fields the pattern doesn't mention keep these values, so a time-only pattern yields a time
    // on 0001-01-01.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    size_t pos = 0;
    bool ok = ForEachToken(pattern, [&](const Token& t, char c) {
        if (t.letter == 0) {
            if (pos >= text.size() || text[pos] != c) return false;
            ++pos;
            return true;
        }
        // One letter takes one or two digits; otherwise exactly as many as letters.
        size_t most = t.count == 1 ? 2 : size_t(t.count);
        size_t least = t.count == 1 ? 1 : size_t(t.count);
        size_t n = 0;
        int value = 0;
        // Digits are taken greedily up to the limit: with pattern Md, "123" reads as month 12, day
        // 3. At most four digits are read, so the value can't overflow.
        while (n < most && pos + n < text.size() && text[pos + n] >= '0' && text[pos + n] <= '9')
            value = value * 10 + (text[pos + n++] - '0');
        if (n < least) return false;
        pos += n;
        switch (t.letter) {
            case 'y':
                year = value;
                break;
            case 'M':
                month = value;
                break;
            case 'd':
                day = value;
                break;
            case 'H':
                hour = value;
                break;
            case 'm':
                minute = value;
                break;
            case 's':
                second = value;
                break;
        }
        return true;
    });
    // The whole text must be used up. Impossible dates such as 2/30/2024 get through the digit
    // matching and are turned down by TryFromParts.
    if (!ok || pos != text.size()) return std::nullopt;
    return TryFromParts(year, month, day, hour, minute, second);
}

std::optional<DateTime> DateTime::ParseDefaultText(std::string_view text) {
    // ParseExact needs a full match, so "3/7/2024" fails the first pattern and is picked up by the
    // second, with midnight as the time. "3/7/2024 9:05" matches neither.
    if (auto d = ParseExact(text, "M/d/yyyy H:mm:ss")) return d;
    return ParseExact(text, "M/d/yyyy");
}

std::ostream& operator<<(std::ostream& out, const DateTime& t) {
    // The names are indexed by the numeric value of the kind, so their order must follow the
    // enum's.
    static const char* const kKinds[] = {"Unspecified", "Utc", "Local"};
    char fraction[16];
    std::snprintf(fraction, sizeof fraction, ".%07lld", static_cast<long long>(t.Ticks() % kTicksPerSecond));
    return out << t.ToDefaultText() << fraction << " (" << kKinds[int(t.Kind()) % 3] << ")";
}

std::ostream& operator<<(std::ostream& out, const TimeSpan& span) {
    int64_t ticks = span.Ticks();
    // The magnitude as unsigned, so that the most negative span prints too.
    uint64_t abs = ticks < 0 ? 0 - uint64_t(ticks) : uint64_t(ticks);
    char text[48];
    // Prints days, hours, minutes, seconds and a seven-digit fraction: minus ninety minutes is
    // -0.01:30:00.0000000. The sign is written separately because the magnitude is unsigned.
    std::snprintf(text, sizeof text, "%s%llu.%02llu:%02llu:%02llu.%07llu", ticks < 0 ? "-" : "",
                  static_cast<unsigned long long>(abs / kTicksPerDay),
                  static_cast<unsigned long long>(abs / kTicksPerHour % 24),
                  static_cast<unsigned long long>(abs / kTicksPerMinute % 60),
                  static_cast<unsigned long long>(abs / kTicksPerSecond % 60),
                  static_cast<unsigned long long>(abs % kTicksPerSecond));
    return out << text;
}

}  // namespace engine
