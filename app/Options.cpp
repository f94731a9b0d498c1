/*
 * Turns the command line into an AppOptions, or into one message saying why it cannot. ParseArgs
 * walks the words once from left to right; a flag with a value takes the following word through a
 * local lambda, and numbers go through two strict parsers. The first problem ends the walk with
 * the error set while options read earlier stay filled in, so a caller has to look at the error
 * first. A repeated flag overwrites its earlier value.
 */
#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {
// Succeeds only if strtod consumes the whole string, so "5s" fails at the 's'. errno is cleared
// first because strtod sets it on overflow but does not reset it, and isfinite refuses "inf" and
// "nan", which strtod reads as valid. out may be overwritten even on failure.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}
// Base 10 only, so "0x10" stops at the 'x' and is refused. The sign is tested first because
// strtoull accepts a minus and wraps: "-1" would become the largest unsigned value.
bool ParseWhole(const std::string& s, unsigned long long& out) {
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}
}  // namespace

// ParseArgs does not read this text, so a flag added or changed there has to be changed here too.
const char* UsageText() {
    return "Usage: play [flags]\n"
           "  --headless         run without a window (frames of 1/60 s of simulated time)\n"
           "  --seconds S        run S seconds (simulated when headless), then quit\n"
           "  --autoplay         headless: a scripted player collects the tables and buys upgrades,\n"
           "                     printing the game time of each purchase (a balance run)\n"
           "  --frames N         run N frames, then quit\n"
           "  --seed N           fix the random sources\n"
           "  --clock-offset S   move the device clock by S seconds (negative: back)\n"
           "  --data-dir DIR     where saves live\n"
           "  --scene NAME       start in the named scene instead of the splash scene\n"
           "  --screenshot FILE  save the last frame as a PNG\n"
           "  --content DIR      read the authored content from DIR\n"
           "  --screen WxH       run at a screen of W by H pixels (a phone 1080x1920, a tall phone\n"
           "                     1170x2532, a tablet 1536x2048); the canvas keeps its height\n"
           "  --test-advert KIND request one advert (rewarded or interstitial) as soon as adverts have\n"
           "                     started; takes the player's advert consent as given and stores it\n"
           "  --debug-panel      open the debug options panel at start (a debug build, in a window)\n"
           "  --help             print this and exit\n"
           "  --version          print the version and exit\n";
}

ParseResult ParseArgs(const std::vector<std::string>& args) {
    ParseResult r;
    auto& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop's own ++i then lands on the next flag. The word is
        // taken whatever it looks like: "--clock-offset -60" works, and "--scene --headless" names
        // a scene "--headless". Null means the error is already set, so the callers just return.
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                r.error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--debug-panel") {
            o.debugPanel = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so "--help --bogus" still ends as an error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--seconds") {
            const std::string* v = value("--seconds");
            double d = 0;
            if (!v) return r;
            if (!ParseNumber(*v, d) || d < 0) {
                r.error = "--seconds needs a number of seconds, 0 or more (got '" + *v + "')";
                return r;
            }
            o.seconds = d;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            unsigned long long n = 0;
            if (!v) return r;
            if (!ParseWhole(*v, n)) {
                r.error = "--frames needs a whole number (got '" + *v + "')";
                return r;
            }
            o.frames = static_cast<long long>(n);
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            unsigned long long n = 0;
            if (!v) return r;
            if (!ParseWhole(*v, n)) {
                r.error = "--seed needs a whole number (got '" + *v + "')";
                return r;
            }
            // Stored in an optional, so a seed of 0 still counts as given.
            o.seed = n;
        } else if (a == "--clock-offset") {
            const std::string* v = value("--clock-offset");
            double d = 0;
            if (!v) return r;
            // A century either way: beyond it the calendar's range is at stake.
            if (!ParseNumber(*v, d) || std::fabs(d) > 100.0 * 366 * 86400) {
                r.error = "--clock-offset needs a number of seconds within a century (got '" + *v + "')";
                return r;
            }
            o.clockOffset = d;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return r;
            // An empty value is accepted and acts as if the flag were absent, since main tests
            // this string with empty().
            o.dataDir = *v;
        } else if (a == "--scene") {
            const std::string* v = value("--scene");
            if (!v) return r;
            o.scene = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return r;
            o.screenshot = *v;
        } else if (a == "--content") {
            const std::string* v = value("--content");
            if (!v) return r;
            o.contentDir = *v;
        } else if (a == "--screen") {
            const std::string* v = value("--screen");
            if (!v) return r;
            // Splits at the first 'x': "1170x2532" gives x = 4, then "1170" and "2532". A second
            // 'x' stays in the height part and fails there. The npos test has to come first, as x
            // + 1 would wrap to 0, and the 16384 cap keeps both casts to int in range.
            const size_t x = v->find('x');
            unsigned long long w = 0, h = 0;
            if (x == std::string::npos || !ParseWhole(v->substr(0, x), w) ||
                !ParseWhole(v->substr(x + 1), h) || w == 0 || h == 0 || w > 16384 || h > 16384) {
                r.error = "--screen needs WIDTHxHEIGHT in pixels, e.g. 1170x2532 (got '" + *v + "')";
                return r;
            }
            o.screenWidth = static_cast<int>(w);
            o.screenHeight = static_cast<int>(h);
        } else if (a == "--test-advert") {
            const std::string* v = value("--test-advert");
            if (!v) return r;
            if (*v != "rewarded" && *v != "interstitial") {
                r.error = "--test-advert needs rewarded or interstitial (got '" + *v + "')";
                return r;
            }
            o.testAdvert = *v;
        } else {
            r.error = "unknown flag '" + a + "'";
            return r;
        }
    }
    return r;
}
