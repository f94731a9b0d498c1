#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Opens a web address with the device's browser. Every address asked for is written to the log and
// kept, so tests and testers can see what a link asked for; a run without a window opens no browser.
class OpenUrl {
  public:
    // Hands the address to the system; false (with a reason) when it could not.
    using Browser = std::function<bool(const std::string& address, std::string& error)>;

    static void Open(const std::string& address);
    static const std::vector<std::string>& Opened();
    // The window build sets the system's browser; without one, addresses are only recorded.
    static void SetBrowser(Browser browser);
    // Only web addresses go to a browser: a link must not start a file or another program.
    static bool IsWebAddress(const std::string& address);
};

}  // namespace engine
