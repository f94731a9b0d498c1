/*
 * Checks where the data folder is placed and how it is created. The location tests change
 * process-wide state, the environment variables and the program options, and put it back before
 * they end, so later tests see what was there before. The creation test works on real folders
 * inside a temporary directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Program.h"
#include "engine/storage/DataDir.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace {
namespace fs = std::filesystem;

// Sets or clears a variable for the test's lifetime.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string before the variable changes, because setenv may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    // Empty when the variable was unset before, which the destructor tells apart from a variable
    // set to an empty string.
    std::optional<std::string> old_;
};

TEST(DataDir, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset, and without HOME as well the result is
    // an empty path.
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/cafe-idle"},
        {nullptr, "/home/p", "/home/p/.local/share/cafe-idle"},
        {"", "/home/p", "/home/p/.local/share/cafe-idle"},
        {"relative/data", "/home/p", "/home/p/.local/share/cafe-idle"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::DefaultDataDir(), fs::path(c.expected));
    }
}

// The folder is the one the program names, never one of the engine's own.
TEST(DataDir, IsNamedByTheProgram) {
    const engine::ProgramOptions before = engine::Program();
    engine::ProgramOptions other = before;
    other.dataFolderName = "other-program";
    engine::SetProgram(other);
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(engine::DefaultDataDir(), fs::path("/xdg/data/other-program"));
    engine::SetProgram(before);
}

TEST(DataDir, IsCreatedWithItsParents) {
    storage_test::TempDir dir;
    const fs::path data = dir / "a" / "b" / "cafe-idle";
    EXPECT_TRUE(engine::EnsureDataDir(data));
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_TRUE(engine::EnsureDataDir(data));  // already there

    // A regular file stands where a parent folder is needed, so creation fails whatever the user's
    // permissions are.
    storage_test::WriteFile(dir / "file", "x");
    const engine::StorageResult blocked = engine::EnsureDataDir(dir / "file" / "cafe-idle");
    EXPECT_FALSE(blocked);
    EXPECT_NE(blocked.error.find((dir / "file" / "cafe-idle").string()), std::string::npos) << blocked.error;
    EXPECT_FALSE(engine::EnsureDataDir({}));
}

}  // namespace
