#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log: every line the game writes goes through here, so tests can read it.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink (stderr by default); returns the previous one.
    static Sink SetSink(Sink sink);
    static void ResetSink();
};

// Reports a misuse of the engine by the game and stops the program: these are bugs, not states.
[[noreturn]] void Fatal(std::string_view message);

}  // namespace engine
