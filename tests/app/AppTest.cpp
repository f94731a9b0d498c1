#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct AppRun {
    int code = -1;
    std::string out;
};

// Runs the game binary with flags; stdout and stderr together.
AppRun RunApp(const std::string& flags) {
    const char* app = std::getenv("CAFE_APP");
    if (!app) app = CAFE_TEST_BINARY_DIR "/cafe";
    AppRun r;
    // Saves go to a folder of the test's own, never the player's.
    static const std::string dataDir = [] {
        char tmpl[] = "/tmp/cafe-app-test-XXXXXX";
        const char* d = mkdtemp(tmpl);
        return std::string(d ? d : "/tmp");
    }();
    std::string cmd = std::string(app) + " --data-dir " + dataDir + " " + flags + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(App, HeadlessRunGoesFromTheSplashToTheCafeAndQuits) {
    AppRun r = RunApp("--headless --seconds 5");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("300 frames"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("scene 'Caffeteria'"), std::string::npos) << r.out;
}

TEST(App, AutoplayCollectsAndBuysPrintingEachPurchase) {
    AppRun r = RunApp("--headless --autoplay --seconds 120 --seed 3");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(" h  seat      -> lvl 3 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("autoplay: "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("autoplay: 0 purchases"), std::string::npos) << r.out;
}

TEST(App, HeadlessScreenshotIsAPngOfTheCanvas) {
    const std::string file = "/tmp/cafe-app-test-shot-" + std::to_string(getpid()) + ".png";
    AppRun r = RunApp("--headless --frames 120 --screenshot " + file);
    EXPECT_EQ(r.code, 0) << r.out;
    FILE* f = fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr) << r.out;
    unsigned char head[24] = {};
    ASSERT_EQ(fread(head, 1, sizeof head, f), sizeof head);
    fclose(f);
    std::remove(file.c_str());
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    EXPECT_EQ(head[3], 'G');
    const unsigned w = head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
    const unsigned h = head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23];
    EXPECT_EQ(w, 1440u);
    EXPECT_EQ(h, 2560u);
}

TEST(App, BadFlagsExitWithTwoAndSayWhy) {
    struct Case {
        const char* flags;
        const char* message;
    };
    for (const Case& c :
         {Case{"--bogus", "unknown flag '--bogus'"}, Case{"--frames", "--frames needs a value"},
          Case{"--seconds -1", "--seconds needs a number"}, Case{"--seed x", "--seed needs a whole number"},
          Case{"--headless --scene Nowhere", "no scene named 'Nowhere'"}}) {
        AppRun r = RunApp(c.flags);
        EXPECT_EQ(r.code, 2) << c.flags;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.flags << ": " << r.out;
    }
}

TEST(App, HelpAndVersion) {
    EXPECT_EQ(RunApp("--help").code, 0);
    AppRun v = RunApp("--version");
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(v.out.rfind("cafe ", 0), 0u) << v.out;
}

TEST(App, SigtermQuitsThroughTheQuitPath) {
    const char* app = std::getenv("CAFE_APP");
    if (!app) app = CAFE_TEST_BINARY_DIR "/cafe";
    // A long headless run, stopped by a signal after a moment: it still prints its summary.
    std::string cmd = std::string("sh -c '") + app +
                      " --data-dir /tmp/cafe-app-test-signal --headless --frames 100000000 & sleep 1; kill "
                      "-TERM $!; wait $!' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_NE(out.find("headless run:"), std::string::npos) << out;
}

}  // namespace

#include "engine/storage/PreferenceStore.h"

namespace {

// Two real runs of the game on one data folder: the second takes the return path, and what the
// first stored (levels, likes, the town) is still there.
TEST(App, ProgressSurvivesARestart) {
    char tmpl[] = "/tmp/cafe-restart-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    {
        engine::PreferenceStore seed;
        ASSERT_TRUE(seed.Open(dir + "/prefs.sqlite").ok());
        seed.SetInt("SeatsLvl0", 5);
        seed.SetInt("GeneratorLvl0", 3);
        seed.SetFloat("CafeFameKey", 1234.5f);
        ASSERT_TRUE(seed.Commit(true).ok());
    }
    const char* app = std::getenv("CAFE_APP");
    if (!app) app = CAFE_TEST_BINARY_DIR "/cafe";
    // Long enough for a first run to pass the consent and age panels and the welcome.
    auto run = [&] {
        std::string out;
        FILE* p = popen(
            (std::string(app) + " --headless --seconds 8 --seed 1 --data-dir " + dir + " 2>&1").c_str(), "r");
        std::array<char, 512> buf{};
        while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
        if (p) pclose(p);
        return out;
    };
    const std::string first = run();
    EXPECT_NE(first.find("café start: first visit of town 0"), std::string::npos) << first;
    const std::string second = run();
    EXPECT_NE(second.find("café start: return of town 0"), std::string::npos) << second;

    engine::PreferenceStore after;
    ASSERT_TRUE(after.Open(dir + "/prefs.sqlite").ok());
    EXPECT_EQ(after.GetInt("SeatsLvl0"), 5);
    EXPECT_EQ(after.GetInt("GeneratorLvl0"), 3);
    // The seated customers may have paid a like or two meanwhile; none of the stored ones is lost.
    EXPECT_GE(after.GetFloat("CafeFameKey"), 1234.5f);
    EXPECT_EQ(after.GetInt("VisitedKey0"), 1);
    EXPECT_EQ(after.GetInt("TutorialFinished"), 1);
    EXPECT_EQ(after.GetInt("LastCity", -1), 0);
    // Quitting the second run records no time of leaving; pausing before it did.
    EXPECT_TRUE(after.HasKey("DateTimeExitCafe0"));
}

}  // namespace
