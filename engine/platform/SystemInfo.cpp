/*
 * Resolves the device's memory size in megabytes. Each call looks for the override in the process
 * state first and falls back to a machine figure that is worked out once per process.
 */
#include "engine/platform/SystemInfo.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "engine/core/ProcessState.h"
#include "engine/core/Program.h"

namespace engine {
namespace {

struct SystemInfoStatics {
    std::optional<int> memoryOverride;
};

// The program's memory variable stands for a smaller or larger device when it is tried by hand.
int MachineMemoryMegabytes() {
    const std::string& name = Program().deviceMemoryVariable;
    // An unset or empty variable falls through to the machine's report; text that doesn't start
    // with a number gives 0.
    if (const char* env = name.empty() ? nullptr : std::getenv(name.c_str()); env && *env)
        return std::atoi(env);
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Multiplied in 64 bits because a long may have only 32: 1048576 pages of 4096 bytes give
    // 4096.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace

int SystemInfo::systemMemorySize() {
    const auto& s = ProcessState::Get<SystemInfoStatics>();
    if (s.memoryOverride) return *s.memoryOverride;
    // Kept from the first call that finds no override, so later changes to the environment
    // variable have no effect.
    static const int machine = MachineMemoryMegabytes();
    return machine;
}

void SystemInfo::set_systemMemorySize(int megabytes) {
    ProcessState::Get<SystemInfoStatics>().memoryOverride = megabytes;
}

void SystemInfo::ClearSystemMemorySize() {
    ProcessState::Get<SystemInfoStatics>().memoryOverride.reset();
}

}  // namespace engine
