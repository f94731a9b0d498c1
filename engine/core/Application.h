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
    // Names this build of the program: the same for every run of one build, another for a new build
    // (the linker's build id of the executable, in hex). Empty when the executable carries none.
    static const std::string& buildGUID();
    // Built with the debug aids (no NDEBUG); never running inside an editor here.
    static bool isDebugBuild();
    static bool isEditor() { return false; }
    // The desktop build is a platform of its own.
    static const char* platform() { return "LinuxDesktop"; }
};

}  // namespace engine
