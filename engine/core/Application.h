#pragma once
#include <string>

namespace engine {

// What the game may ask of the running program.
class Application {
  public:
    // Frames per second the window build holds; -1 for the platform default (60 here).
    static int targetFrameRate();
    static void set_targetFrameRate(int fps);
    // Asks the program to quit at the end of this frame (quit hooks run).
    static void Quit();
    static bool isHeadless();
    static void set_isHeadless(bool headless);
    // The folder where saves live.
    static const std::string& persistentDataPath();
    static void set_persistentDataPath(std::string path);
    static std::string version();
    // The game's read-only data folder (bundles made by the build): <content>/bundles.
    static std::string streamingAssetsPath();
    // The desktop build is a platform of its own.
    static const char* platform() { return "LinuxDesktop"; }
};

}  // namespace engine
