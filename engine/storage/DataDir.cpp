/*
 * Builds the path of the folder for saved data from the environment and makes sure the folder
 * exists on disk, reporting trouble as a StorageResult.
 */
#include "engine/storage/DataDir.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Program.h"

namespace engine {
namespace fs = std::filesystem;

fs::path DefaultDataDir() {
    const std::string& folder = Program().dataFolderName;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / folder;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / folder;
    return {};
}

StorageResult EnsureDataDir(const fs::path& dir) {
    // DefaultDataDir returns an empty path when no variable helps, so its result can be passed on
    // unchecked and comes back as this error.
    if (dir.empty()) return {"no data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir"};
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return {"cannot create the data folder " + dir.string() + ": " + ec.message()};
    if (!fs::is_directory(dir, ec)) return {"the data folder " + dir.string() + " is not a folder"};
    return {};
}

}  // namespace engine
