#pragma once
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    bool autoplay = false;  // headless: a scripted player collects and buys upgrades
    std::optional<double> seconds;
    std::optional<long long> frames;
    std::optional<unsigned long long> seed;
    double clockOffset = 0;  // --clock-offset: seconds the device clock is moved by (testers, tests)
    std::string dataDir;
    std::string scene;
    std::string screenshot;
    std::string contentDir;
    int screenWidth = 0;  // --screen WxH: the screen shape to run at (0: the 9:16 reference)
    int screenHeight = 0;
    std::string testAdvert;   // --test-advert rewarded|interstitial: request one once adverts start
    bool debugPanel = false;  // --debug-panel: open the debug options at start (debug builds, a window)
    bool help = false;
    bool version = false;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty when the flags are fine
};

ParseResult ParseArgs(const std::vector<std::string>& args);
const char* UsageText();
