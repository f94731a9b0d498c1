#pragma once
#include "engine/core/Program.h"

// What the game calls its own, handed to the engine at start: the content folder and version the
// build was made with, the data folder, the window title and the variable that stands for another
// device's memory. CAFE_CONTENT_DIR and CAFE_VERSION come from the build.
inline engine::ProgramOptions CafeProgram() {
    engine::ProgramOptions p;
    p.contentDir = CAFE_CONTENT_DIR;
    p.version = CAFE_VERSION;
    p.dataFolderName = "cafe-idle";
    p.deviceMemoryVariable = "CAFE_DEVICE_MEMORY_MB";
    return p;
}

inline constexpr const char* kCafeWindowTitle = "Café";
// A JSON file that plays the remote-configuration server instead of content/remote/server.json.
inline constexpr const char* kCafeRemoteConfigVariable = "CAFE_REMOTE_CONFIG";
