// The real game killed at random moments on one data folder, and headless runs compared across
// machines' load.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/platform/DeviceClock.h"
#include "engine/storage/PreferenceStore.h"

namespace {

std::string App() {
    const char* app = std::getenv("CAFE_APP");
    return app ? app : CAFE_TEST_BINARY_DIR "/cafe";
}

std::string TempFolder(const char* name) {
    std::string pattern = std::string("/tmp/cafe-") + name + "-XXXXXX";
    const char* d = mkdtemp(pattern.data());
    return d ? d : "/tmp";
}

// The game as a child process, its stdout and stderr on one pipe.
class Game {
  public:
    explicit Game(const std::vector<std::string>& flags) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 1);
            dup2(fds[1], 2);
            close(fds[0]);
            close(fds[1]);
            std::vector<std::string> args{App()};
            args.insert(args.end(), flags.begin(), flags.end());
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        out_ = fds[0];
    }
    ~Game() {
        if (pid_ > 0 && !reaped_) Kill();
        if (out_ >= 0) close(out_);
    }
    // Reads what the game printed for up to `seconds`; false once it has ended.
    bool ReadFor(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{out_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (poll(&p, 1, static_cast<int>(std::max<long long>(1, left.count()))) <= 0) continue;
            char buf[4096];
            const ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) return false;
            text_.append(buf, static_cast<size_t>(n));
        }
        return true;
    }
    // Reads until the game has printed `text` (false if it ends first or `seconds` pass).
    bool ReadUntil(const std::string& text, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (text_.find(text) == std::string::npos && std::chrono::steady_clock::now() < until)
            if (!ReadFor(0.05)) break;
        return text_.find(text) != std::string::npos;
    }
    void Kill() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        reaped_ = true;
        ReadFor(0.05);
    }
    int Wait() {
        while (ReadFor(1)) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& text() const { return text_; }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool reaped_ = false;
    std::string text_;
};

// What a run must never lose.
struct Progress {
    float likes = 0;
    int seats = 0, waitress = 0, cups = 0, potBoost = 0, balance = 0;
    double served = 0, earned = 0;
    bool hasExit = false;
    engine::DateTime exit;

    // Statistics are kept as exact decimal text; an older save holds a float.
    static double Statistic(const engine::PreferenceStore& s, const char* key) {
        const std::string text = s.GetString(key);
        return text.empty() ? s.GetFloat(key) : std::strtod(text.c_str(), nullptr);
    }

    static Progress Read(const std::string& dir) {
        engine::PreferenceStore s;
        Progress p;
        if (!s.Open(dir + "/prefs.sqlite")) return p;
        p.likes = s.GetFloat("CafeFameKey");
        p.seats = s.GetInt("SeatsLvl0");
        p.waitress = s.GetInt("WaitressLvl0");
        p.cups = s.GetInt("GeneratorLvl0");
        p.potBoost = s.GetInt("TapBoostLvl0");
        p.balance = s.GetInt("NewMoneyAmounts0");
        p.served = Statistic(s, "ServedCustomers");
        p.earned = Statistic(s, "EarnedMoney");
        p.hasExit = s.HasKey("DateTimeExitCafe0");
        if (p.hasExit) p.exit = engine::DateTime::FromBinaryText(s.GetString("DateTimeExitCafe0"));
        return p;
    }
    int levels() const { return seats + waitress + cups + potBoost; }
};

// The game time of the last purchase line the autoplay printed, or -1.
double LastPurchaseSeconds(const std::string& text) {
    double last = -1;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.find(" -> lvl ") != std::string::npos) last = std::atof(line.c_str());
    return last;
}

TEST(CrashRestart, KilledAtRandomMomentsTheGameKeepsEveryCommitAndPaysNoPlayAsTimeAway) {
    const std::string dir = TempFolder("kills");
    std::mt19937 random(23);
    std::uniform_real_distribution<double> wait(3.0, 8.0);
    // A first run that ends normally: past the onboarding, with a few purchases.
    {
        Game first({"--headless", "--autoplay", "--seconds", "40", "--seed", "99", "--data-dir", dir});
        ASSERT_EQ(first.Wait(), 0) << first.text();
    }
    const Progress start = Progress::Read(dir);
    ASSERT_TRUE(start.hasExit);
    Progress before = start;
    // Keeps each run's device clock going on from where the last one stopped, 5 s later.
    double offset = (start.exit - engine::SystemClock().NowUtc().ToLocalTime()).TotalSeconds() + 5;
    // Twenty kills, or as many as two and a half minutes hold (six at least) on a loaded machine.
    const auto began = std::chrono::steady_clock::now();
    for (int run = 1;
         run <= 20 && (run <= 6 || std::chrono::steady_clock::now() - began < std::chrono::seconds(150));
         ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const engine::DateTime spawned = engine::SystemClock().NowUtc().ToLocalTime();
        Game game({"--headless", "--autoplay", "--seconds", "100000", "--seed", std::to_string(run),
                   "--data-dir", dir, "--clock-offset", std::to_string(offset)});
        // Every other kill comes at a random moment from the spawn, the start-up included; the others
        // at a random moment once the café is open, so a slow start (a loaded machine, a sanitizer
        // build) still leaves them time to play.
        if (run % 2 == 0) game.ReadUntil("café start: ", 60);
        const bool alive = game.ReadFor(run % 2 == 0 ? wait(random) - 2 : wait(random));
        ASSERT_TRUE(alive) << game.text();
        game.Kill();

        const Progress after = Progress::Read(dir);
        EXPECT_GE(after.likes, before.likes);
        EXPECT_GE(after.levels(), before.levels());
        EXPECT_GE(after.served, before.served);
        EXPECT_GE(after.earned, before.earned);
        // Money goes down only for what was bought.
        if (after.levels() == before.levels()) {
            EXPECT_GE(after.balance, before.balance);
        }
        EXPECT_GE(after.balance, 0);
        // The time of leaving kept up with play: at most a few seconds behind the last purchase
        // this run printed (game time runs 3 s ahead while the floor fills at the start).
        const double bought = LastPurchaseSeconds(game.text());
        if (bought > 10) {
            ASSERT_TRUE(after.hasExit);
            const double behind = ((spawned.AddSeconds(offset + bought)) - after.exit).TotalSeconds();
            EXPECT_LE(behind, 5) << game.text();
        }
        // A new start's time away is what passes between runs (5 s here), not the time played.
        if (after.hasExit) {
            const double fromNow =
                (after.exit - engine::SystemClock().NowUtc().ToLocalTime()).TotalSeconds() + 5;
            offset = fromNow;
        }
        const std::string& text = game.text();
        if (const auto at = text.find("time away: "); at != std::string::npos) {
            EXPECT_LE(std::atof(text.c_str() + at + 11), 90) << text;
        }
        before = after;
    }
    EXPECT_GT(before.likes, start.likes) << "the killed runs played";
    std::filesystem::remove_all(dir);
}

// Every stored value of a finished run.
std::map<std::string, std::string> StoredValues(const std::string& dir) {
    std::map<std::string, std::string> out;
    engine::PreferenceStore s;
    if (!s.Open(dir + "/prefs.sqlite")) return out;
    for (const std::string& key : s.KeysForTesting())
        out[key] = std::to_string(s.GetInt(key, -12345)) + "|" + std::to_string(s.GetFloat(key, -12345)) +
                   "|" + s.GetString(key, "");
    return out;
}

// Half an hour of play takes the sanitizer build too long for the suite: it runs two minutes unless
// CAFE_SAME_RUN_SECONDS says otherwise (scripts/same_runs runs 1800 s on the release build). Both runs
// start their device clocks at one moment and keep their saves in one folder path, so every line and
// every stored value, dates and times included, must be the same.
TEST(CrashRestart, AHeadlessRunIsTheSameBesideACpuHog) {
    const char* seconds = std::getenv("CAFE_SAME_RUN_SECONDS");
    const std::string dir = TempFolder("same");
    const std::vector<std::string> flags = {
        "--headless",     "--autoplay", "--seconds",     seconds && *seconds ? seconds : "120",
        "--seed",         "5",          "--clock-start", "2027-03-05T18:40:00",
        "--clock-offset", "-3600",      "--data-dir",    dir};
    auto run = [&] {
        Game game(flags);
        EXPECT_EQ(game.Wait(), 0) << game.text();
        return game.text();
    };
    const std::string quiet = run();
    const auto quietValues = StoredValues(dir);
    // The device clock started where the flags say: the time of leaving is the start plus the play.
    const Progress left = Progress::Read(dir);
    ASSERT_TRUE(left.hasExit);
    const double played =
        (left.exit - engine::DateTime::FromParts(2027, 3, 5, 17, 40, 0, engine::DateTimeKind::Local))
            .TotalSeconds();
    EXPECT_NEAR(played, std::atof(flags[3].c_str()), 10) << left.exit;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);

    std::atomic<bool> stop{false};
    std::vector<std::thread> hogs;
    for (int i = 0; i < 4; ++i)
        hogs.emplace_back([&stop] {
            volatile unsigned long long x = 0;
            while (!stop) x = x + 1;
        });
    const std::string busy = run();
    stop = true;
    for (auto& t : hogs) t.join();

    EXPECT_EQ(quiet, busy);
    EXPECT_NE(quiet.find("autoplay: "), std::string::npos) << quiet;
    EXPECT_NE(quiet.find("Wyslano push: "), std::string::npos) << quiet;
    EXPECT_FALSE(quietValues.empty());
    EXPECT_EQ(quietValues, StoredValues(dir));
    std::filesystem::remove_all(dir);
}

// The shipped content with the café scene replaced: every other entry is a link to the original.
std::string ContentWithCafeScene(const std::string& text) {
    namespace fs = std::filesystem;
    const fs::path dir = TempFolder("content");
    for (const auto& e : fs::directory_iterator(CAFE_CONTENT_DIR))
        if (e.path().filename() != "scenes")
            fs::create_directory_symlink(e.path(), dir / e.path().filename());
    fs::create_directory(dir / "scenes");
    for (const auto& e : fs::directory_iterator(fs::path(CAFE_CONTENT_DIR) / "scenes"))
        if (e.path().filename() != "Caffeteria.json")
            fs::create_symlink(e.path(), dir / "scenes" / e.path().filename());
    std::ofstream(dir / "scenes" / "Caffeteria.json") << text;
    return dir.string();
}

TEST(CrashRestart, ABrokenCafeSceneStopsTheGameWithAnError) {
    for (const char* text : {"", R"({"objects": [{"name": "GameManager", "components": [)"}) {
        SCOPED_TRACE(*text ? "truncated" : "empty");
        const std::string content = ContentWithCafeScene(text);
        const std::string data = TempFolder("broken");
        Game game({"--headless", "--seconds", "20", "--seed", "1", "--content", content, "--data-dir", data});
        EXPECT_EQ(game.Wait(), 1) << game.text();
        EXPECT_NE(game.text().find("the scene 'Caffeteria' could not be loaded"), std::string::npos)
            << game.text();
        std::filesystem::remove_all(content);
        std::filesystem::remove_all(data);
    }
}

}  // namespace
