#pragma once
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Korvel::Helpers {

// The tagged logger. A line is the tag, ": " and the message. Errors always pass; info and
// warnings pass only while logging is enabled and, with a tag whitelist set, only for its tags.
// A filtered-out message is never turned into text.
class DDebug {
  public:
    // major.minor.build.revision; build counts days and revision two-second steps since 1 Jan 2000.
    struct BuildVersion {
        int major = 0;
        int minor = 0;
        int build = 0;
        int revision = 0;
    };

    static bool LogsEnabled();
    static void set_LogsEnabled(bool value);
    static const std::vector<std::string>& EnabledTags();
    static void set_EnabledTags(std::vector<std::string> tags);

    template <class M>
    static void Log(const M& message, std::string_view tag = "") {
        if (Passes(tag)) WriteInfo(Line(tag, ToText(message)));
    }
    template <class M>
    static void LogWarning(const M& message, std::string_view tag = "") {
        if (Passes(tag)) WriteWarning(Line(tag, ToText(message)));
    }
    // The engine log has no place for a context object: the line is the same as without one.
    template <class M>
    static void LogWarning(const M& message, const engine::Object* /*context*/, std::string_view tag = "") {
        if (Passes(tag)) WriteWarning(Line(tag, ToText(message)));
    }
    template <class M>
    static void LogError(const M& message, std::string_view tag = "") {
        WriteError(Line(tag, ToText(message)));
    }
    template <class M>
    static void LogError(const M& message, const engine::Object* /*context*/, std::string_view tag = "") {
        WriteError(Line(tag, ToText(message)) + BuildSuffix());
    }
    // There are no exceptions here: a failure is logged by its message, with the build stamp.
    static void LogException(std::string_view exceptionMessage);

    static std::string GetBuildDate();
    // The version stamped into this build (the compile time of the logger).
    static BuildVersion Version();
    // d.M.yyyy H:m, no leading zeros.
    static std::string BuildDateOf(const BuildVersion& version);

  private:
    static bool Passes(std::string_view tag);
    static std::string Line(std::string_view tag, std::string_view message);
    static std::string BuildSuffix();
    static void WriteInfo(const std::string& line);
    static void WriteWarning(const std::string& line);
    static void WriteError(const std::string& line);

    template <class M>
    static std::string ToText(const M& message) {
        if constexpr (std::convertible_to<const M&, std::string_view>) {
            return std::string(std::string_view(message));
        } else {
            std::ostringstream out;
            out << message;
            return out.str();
        }
    }
};

}  // namespace Korvel::Helpers
