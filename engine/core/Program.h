#pragma once
#include <string>

namespace engine {

// What the program hosting the engine calls its own. The engine names nothing of its own: the
// program fills these once at start, before it makes an engine, and the engine reads them where a
// folder, a version or a variable name is needed.
struct ProgramOptions {
    // Scenes, prefabs and assets; each engine may be given another (EngineOptions::contentDir).
    std::string contentDir = "content";
    std::string version = "0.0.0";
    // The folder under the user's data home where saves live (DefaultDataDir).
    std::string dataFolderName = "engine-data";
    // An environment variable that stands for another device's memory in megabytes; empty: none.
    std::string deviceMemoryVariable;
};

const ProgramOptions& Program();
void SetProgram(ProgramOptions options);

}  // namespace engine
