/*
 * Shows a desktop notification by starting a small helper program and not waiting for it. Show
 * looks for notify-send and then gdbus along PATH, builds the argument vector that suits the one
 * found, and hands both to Spawn. Each started child's pid goes into a list shared under a mutex,
 * and the next Show collects those that have ended, so finished children do not pile up as
 * zombies.
 */
#include "engine/platform/DesktopNotifier.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {
// Children started earlier, reaped once they are done.
std::mutex g_mutex;
std::vector<pid_t> g_children;

// With WNOHANG, waitpid gives 0 while the child still runs, so only those entries stay. A pid
// means it has just been reaped, and -1 that there is nothing to wait for; both are dropped. The
// caller must hold g_mutex.
void ReapFinished() {
    std::erase_if(g_children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// True means only that the process was started; its exit status is never looked at. `program` is
// the full path to run, while args[0] is the bare name the child sees as its own.
bool Spawn(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers borrow the strings in `args`, which outlive the call. The cast is needed
    // because posix_spawn takes char* elements, though it does not write to them.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The program's own lines (no service running, say) stay out of the game's output.
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns the error number itself and does not search PATH, which is why
    // FindProgram resolves the name first.
    const int error = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
        Log::Warning("desktop notification: " + program + " could not be started");
        return false;
    }
    std::lock_guard lock(g_mutex);
    g_children.push_back(pid);
    return true;
}
}  // namespace

std::string DesktopNotifier::FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    const std::string folders = path;
    // For "/usr/bin:/bin" the first pass takes 0 to 8 and goes on at 9; the second finds no colon,
    // so `end` becomes the length 13, and `at` = 14 ends the loop.
    for (size_t at = 0; at <= folders.size();) {
        const size_t end = std::min(folders.find(':', at), folders.size());
        const std::string folder = folders.substr(at, end - at);
        at = end + 1;
        if (folder.empty()) continue;  // the current folder is never searched
        const std::string candidate = (std::filesystem::path(folder) / name).string();
        // Folders can pass the X_OK test too, so the candidate must also be a regular file.
        if (access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate))
            return candidate;
    }
    return {};
}

// Works in one pass over the input, so the & of an entity it has just written is not escaped
// again: "a<b" gives "a&lt;b".
std::string DesktopNotifier::EscapeMarkup(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::string DesktopNotifier::GVariantString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", u);
            out += code;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::vector<std::string> DesktopNotifier::NotifySendArguments(const std::string& appName,
                                                              const std::string& title,
                                                              const std::string& text) {
    // "--": a title that starts with a dash is a title, not an option.
    return {"notify-send", "--app-name=" + appName, "--", title, EscapeMarkup(text)};
}

std::vector<std::string> DesktopNotifier::GdbusArguments(const std::string& appName, const std::string& title,
                                                         const std::string& text) {
    // The values after the method name are matched to Notify's parameters by position, so their
    // order must stay. The body is escaped as markup first and quoted second, because gdbus takes
    // off the outer quoting before the server reads the markup. The opening quote also keeps a
    // title such as "-x" from being read as an option.
    return {"gdbus",
            "call",
            "--session",
            "--dest",
            "org.freedesktop.Notifications",
            "--object-path",
            "/org/freedesktop/Notifications",
            "--method",
            "org.freedesktop.Notifications.Notify",
            GVariantString(appName),
            "0",
            "\"\"",
            GVariantString(title),
            GVariantString(EscapeMarkup(text)),
            "[]",
            "{}",
            "5000"};
}

bool DesktopNotifier::Show(const std::string& appName, const std::string& title, const std::string& text) {
    {
        // The lock ends with this block because Spawn takes the same mutex, which is not
        // recursive; holding it on would deadlock.
        std::lock_guard lock(g_mutex);
        ReapFinished();
    }
    if (const std::string program = FindProgram("notify-send"); !program.empty())
        return Spawn(program, NotifySendArguments(appName, title, text));
    if (const std::string program = FindProgram("gdbus"); !program.empty())
        return Spawn(program, GdbusArguments(appName, title, text));
    Log::Warning("desktop notification: neither notify-send nor gdbus is installed; \"" + title +
                 "\" is only in the schedule file");
    return false;
}

}  // namespace engine
