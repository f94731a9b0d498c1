// A reward left unclaimed when a run ends is paid at the next start, once: the game binary as a
// child, on one data folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "engine/storage/PreferenceStore.h"

namespace {

std::string RunGame(const std::string& flags) {
    const char* app = std::getenv("CAFE_APP");
    const std::string command = std::string(app ? app : CAFE_TEST_BINARY_DIR "/cafe") + " " + flags + " 2>&1";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

int Gems(const std::string& out) {
    std::smatch m;
    return std::regex_search(out, m, std::regex(R"(wallet: -?\d+ money in town \d+, (\d+) gems)"))
               ? std::stoi(m[1])
               : -1;
}

TEST(RewardRestart, ARewardLeftUnclaimedAtTheEndOfARunIsPaidOnceAtTheNextStart) {
    std::string pattern = "/tmp/cafe-reward-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern;
    const std::string flags = "--headless --seed 5 --data-dir " + dir;
    // A first run: the first-run panels, the welcome and the onboarding go by.
    RunGame(flags + " --seconds 15");
    {
        // What a run that was given two rewards and never showed them leaves in the save.
        engine::PreferenceStore s;
        ASSERT_TRUE(s.Open(dir + "/prefs.sqlite").error.empty());
        s.SetInt("RewardMoneyToClaim", 0);
        s.SetInt("RewardGemsToClaim", 5);
        s.SetInt("RewardModeToClaim", 0);
        s.SetString("RewardQueueToClaim", R"([{"money": 0, "gems": 2, "mode": 0}])");
        ASSERT_TRUE(s.Commit(true).ok());
    }
    // Ended before the screen claims itself: shown, not paid, still stored.
    const int before = Gems(RunGame(flags + " --seconds 2"));
    ASSERT_GE(before, 0);
    {
        engine::PreferenceStore s;
        ASSERT_TRUE(s.Open(dir + "/prefs.sqlite").error.empty());
        EXPECT_EQ(s.GetInt("RewardGemsToClaim"), 5);
    }
    // The next start shows both in turn; each claims itself and is paid once.
    EXPECT_EQ(Gems(RunGame(flags + " --seconds 20")), before + 7);
    EXPECT_EQ(Gems(RunGame(flags + " --seconds 20")), before + 7) << "nothing is paid twice";
    engine::PreferenceStore s;
    ASSERT_TRUE(s.Open(dir + "/prefs.sqlite").error.empty());
    EXPECT_FALSE(s.HasKey("RewardGemsToClaim"));
    EXPECT_FALSE(s.HasKey("RewardQueueToClaim"));
    s.Close();
    std::filesystem::remove_all(dir);
}

}  // namespace
