#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Outcome of a storage operation that can fail for reasons outside the game's control (disk, file).
// A failure always carries a message that names the file involved.
struct StorageResult {
    std::string error;  // empty on success

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// Outcome of opening a preference file.
struct OpenResult {
    std::string error;  // empty on success
    // Set when the file was damaged: where it was moved to before the store started fresh.
    std::filesystem::path movedAside;
    // Set when the file could be read but not written: its values are in memory, nothing is kept.
    bool readOnly = false;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

}  // namespace engine
