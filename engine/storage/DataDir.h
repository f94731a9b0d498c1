#pragma once
#include <filesystem>
#include <string_view>

#include "engine/storage/StorageResult.h"

namespace engine {

// The preference file's name inside the data folder.
inline constexpr std::string_view kPrefsFileName = "prefs.sqlite";

// Where saves live unless the app is given --data-dir: $XDG_DATA_HOME/<folder>, else
// $HOME/.local/share/<folder>, the folder named by the program (Program().dataFolderName). A relative
// XDG_DATA_HOME is ignored, as the XDG rules say. Empty when
// neither variable gives a usable folder.
std::filesystem::path DefaultDataDir();

// Creates the folder and its missing parents; fine when it already exists.
StorageResult EnsureDataDir(const std::filesystem::path& dir);

}  // namespace engine
