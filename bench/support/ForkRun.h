// What the benchmarks that measure a whole run share: each run is a fresh process (a fork) that
// hands back a report, and memory is read from the kernel's account of the process.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <type_traits>

namespace bench_support {

// A kilobyte field of /proc/self/status ("VmRSS:" resident now, "VmHWM:" the peak); 0 when absent.
inline long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key)
        if (key == field) {
            status >> kb;
            break;
        }
    return kb;
}

// Runs `child` in a fork and copies the report it returns into `report`; false when the child
// wrote none (it failed before the end, or no pipe could be made).
template <class Report, class Child>
bool InAFork(Child child, Report& report) {
    static_assert(std::is_trivially_copyable_v<Report>, "the report crosses a pipe as bytes");
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const Report mine = child();
        if (write(fds[1], &mine, sizeof mine) != sizeof mine) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    const bool got = read(fds[0], &report, sizeof report) == sizeof report;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got;
}

}  // namespace bench_support
