/*
 * Checks how a desktop notification is passed to an external program, with fake programs on a
 * private PATH recording their arguments. Each test installs the fakes it needs, calls Show, then
 * waits for the recorded file. The texts are full of shell and markup characters, to prove they
 * arrive as data and are never run. PATH is process-wide, so the fixture saves and restores it
 * around each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/DesktopNotifier.h"

namespace {

using engine::DesktopNotifier;
namespace fs = std::filesystem;

// A folder standing for PATH with fake programs that write the arguments they got, one a line.
class DesktopNotifierTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // PATH then names only this folder, so a real notify-send on the machine cannot be picked.
        dir_ = fs::temp_directory_path() / ("cafe-notify-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (const char* p = std::getenv("PATH")) path_ = p;
        ::setenv("PATH", dir_.c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", path_.c_str(), 1);
        fs::remove_all(dir_);
    }
    void FakeProgram(const std::string& name) {
        const fs::path file = dir_ / name;
        // The script writes to a temporary name and then renames it, so a waiting reader never
        // sees half a list. It calls mv by its full path because PATH no longer reaches the
        // system's programs.
        std::ofstream(file) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                   (dir_ / "args.tmp").string() + "\"\n/bin/mv \"" +
                                   (dir_ / "args.tmp").string() + "\" \"" + (dir_ / "args").string() + "\"\n";
        ::chmod(file.c_str(), 0755);
    }
    // Polls for up to 500 x 10 ms, about 5 seconds, since the program may still be running when
    // Show returns. If nothing was written the result is empty and the caller's comparison fails.
    std::vector<std::string> ArgumentsSeen() {
        for (int i = 0; i < 500 && !fs::exists(dir_ / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir_ / "args");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    fs::path dir_;
    std::string path_;
};

// Texts that a shell or the program's option parser would take for something else.
const std::string kTitle = "-u critical $(touch pwned) \"quoted\" \\ ☕️";
const std::string kText = "Tea & <b>cake</b>; `touch pwned2`";

TEST_F(DesktopNotifierTest, NotifySendGetsTheTextsAsPlainArgumentsAfterItsOptions) {
    FakeProgram("notify-send");
    FakeProgram("gdbus");  // notify-send comes first
    ASSERT_TRUE(DesktopNotifier::Show("Café", kTitle, kText));
    // The bare -- ends the options, so a title starting with -u stays a title. Only the body has
    // its markup characters escaped; the title is passed unchanged.
    EXPECT_EQ(ArgumentsSeen(),
              (std::vector<std::string>{"--app-name=Café", "--", kTitle,
                                        "Tea &amp; &lt;b&gt;cake&lt;/b&gt;; `touch pwned2`"}));
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(DesktopNotifierTest, WithoutNotifySendGdbusCallsTheNotificationService) {
    FakeProgram("gdbus");
    ASSERT_TRUE(DesktopNotifier::Show("Café", kTitle, kText));
    const auto seen = ArgumentsSeen();
    // Notify takes eight arguments, here at indexes 8 to 15: the application name is at 8, the
    // title at 11 and the body at 12. Each text is a quoted GVariant string, so the title's quotes
    // and backslash are escaped.
    ASSERT_EQ(seen.size(), 16u);
    EXPECT_EQ(seen[7], "org.freedesktop.Notifications.Notify");
    EXPECT_EQ(seen[8], "\"Café\"");
    EXPECT_EQ(seen[11], "\"-u critical $(touch pwned) \\\"quoted\\\" \\\\ ☕️\"");
    EXPECT_EQ(seen[12], "\"Tea &amp; &lt;b&gt;cake&lt;/b&gt;; `touch pwned2`\"");
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
}

TEST_F(DesktopNotifierTest, WithNeitherProgramNothingIsShownAndTheGameGoesOn) {
    EXPECT_FALSE(DesktopNotifier::Show("Café", "Title", "Text"));
    // Not found in the current folder either: only PATH's folders are searched.
    ::setenv("PATH", (":" + dir_.string()).c_str(), 1);
    // The leading colon makes an empty PATH entry, which a shell would read as the current folder.
    EXPECT_EQ(DesktopNotifier::FindProgram("sh"), "");
}

TEST(DesktopNotifierText, GVariantStringsEscapeQuotesBackslashesAndControls) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", "\"\""},
        {"plain", "\"plain\""},
        {"a\"b", "\"a\\\"b\""},
        {"a\\b", "\"a\\\\b\""},
        {"line\nbreak\t", "\"line\\u000abreak\\u0009\""},
        {"'single'", "\"'single'\""},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopNotifier::GVariantString(c.in), c.out) << c.in;
}

}  // namespace
