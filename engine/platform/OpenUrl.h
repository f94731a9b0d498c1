#pragma once
#include <string>
#include <vector>

namespace engine {

// Opens a web address with the device's browser. The desktop build runs no browser: it writes the
// address to the log and keeps it, so tests and testers can see what a link asked for.
class OpenUrl {
  public:
    static void Open(const std::string& address);
    static const std::vector<std::string>& Opened();
};

}  // namespace engine
