/*
 * Filters tagged log lines before they reach the engine log and adds the build time to some
 * errors. The on/off switch and the tag whitelist sit in one shared state, which the header's log
 * templates ask through Passes before they build any text; errors skip that question. The build
 * stamp is worked out once from the compile date and time, held as counts of days and two-second
 * steps, and turned back into a readable date when a line needs it.
 */
#include "foundation/DDebug.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/DateTime.h"

namespace Korvel::Helpers {

namespace {
struct DDebugStatics {
    bool s_logsEnabled = true;
    std::vector<std::string> s_enabledTags;
};
DDebugStatics& S() {
    return engine::ProcessState::Get<DDebugStatics>();
}

const char* const kRule = "==========================";

// Days since 1 Jan 2000 and two-second steps since midnight, from this file's compile time.
DDebug::BuildVersion Stamp() {
    static const char* const months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const char* date = __DATE__;  // "Mmm dd yyyy"
    const char* time = __TIME__;  // "hh:mm:ss"
    char mon[4] = {date[0], date[1], date[2], 0};
    // The name's offset in the table gives the month: "Mar" is found at 6, and 6 / 3 + 1 = 3.
    const int month = static_cast<int>((std::strstr(months, mon) - months) / 3) + 1;
    // atoi skips the space that pads a day below 10 and stops at the first non-digit, so the
    // fields need no cutting out.
    const int day = std::atoi(date + 4);
    const int year = std::atoi(date + 7);
    const int h = std::atoi(time), m = std::atoi(time + 3), s = std::atoi(time + 6);
    const engine::DateTime epoch = engine::DateTime::FromParts(2000, 1, 1);
    const engine::DateTime built = engine::DateTime::FromParts(year, month, day);
    DDebug::BuildVersion v;
    // Both stay 0 where the version text does not begin with numbers.
    int major = 0, minor = 0;
    std::sscanf(engine::Application::version().c_str(), "%d.%d", &major, &minor);
    v.major = major;
    v.minor = minor;
    v.build = (built - epoch).Days();
    // 12:30:45 is 45045 seconds and gives 22522, so an odd second is dropped.
    v.revision = (h * 3600 + m * 60 + s) / 2;
    return v;
}
}  // namespace

bool DDebug::LogsEnabled() {
    return S().s_logsEnabled;
}

void DDebug::set_LogsEnabled(bool value) {
    S().s_logsEnabled = value;
    // The notice goes out as an error because errors are not filtered by the switch just turned
    // off.
    if (!value) WriteError(std::string(kRule) + "\n== ONLY ERROR LOGS WILL BE DISPLAYED ==\n" + kRule);
}

const std::vector<std::string>& DDebug::EnabledTags() {
    return S().s_enabledTags;
}

void DDebug::set_EnabledTags(std::vector<std::string> tags) {
    S().s_enabledTags = std::move(tags);
    const auto& t = S().s_enabledTags;
    // With logging off or an empty whitelist the tags are stored without a notice, as they then
    // narrow nothing.
    if (!S().s_logsEnabled || t.empty()) return;
    std::string line = std::string(kRule) + "\nONLY LOGS WITH FOLLOWING TAGS WILL BE DISPLAYED:";
    for (const auto& tag : t) line += tag + "\n";
    WriteError(line + kRule);
}

bool DDebug::Passes(std::string_view tag) {
    const auto& s = S();
    if (!s.s_logsEnabled) return false;
    // Tags must match exactly. Once a whitelist is set, a message without a tag is held back too,
    // unless the list holds an empty tag.
    return s.s_enabledTags.empty() ||
           std::find(s.s_enabledTags.begin(), s.s_enabledTags.end(), tag) != s.s_enabledTags.end();
}

std::string DDebug::Line(std::string_view tag, std::string_view message) {
    std::string line;
    line.reserve(tag.size() + 2 + message.size());
    // An empty tag still leaves the ": " in front of the message.
    line.append(tag).append(": ").append(message);
    return line;
}

std::string DDebug::BuildSuffix() {
    return " Build(" + GetBuildDate() + ")";
}

void DDebug::LogException(std::string_view exceptionMessage) {
    WriteError(std::string(exceptionMessage) + BuildSuffix());
}

DDebug::BuildVersion DDebug::Version() {
    static const BuildVersion v = Stamp();
    return v;
}

std::string DDebug::GetBuildDate() {
    return BuildDateOf(Version());
}

std::string DDebug::BuildDateOf(const BuildVersion& version) {
    // Reverses Stamp: build 1 with revision 22522 is 2 Jan 2000 at 12:30:44, printed as "2.1.2000
    // 12:30".
    const engine::DateTime d =
        engine::DateTime::FromParts(2000, 1, 1).AddDays(version.build).AddSeconds(2.0 * version.revision);
    return std::to_string(d.Day()) + "." + std::to_string(d.Month()) + "." + std::to_string(d.Year()) + " " +
           std::to_string(d.Hour()) + ":" + std::to_string(d.Minute());
}

void DDebug::WriteInfo(const std::string& line) {
    engine::Log::Info(line);
}
void DDebug::WriteWarning(const std::string& line) {
    engine::Log::Warning(line);
}
void DDebug::WriteError(const std::string& line) {
    engine::Log::Error(line);
}

}  // namespace Korvel::Helpers
