#include "engine/platform/SystemInfo.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

struct SystemInfoStatics {
    std::optional<int> memoryOverride;
};

// CAFE_DEVICE_MEMORY_MB stands for a smaller or larger device when the game is tried by hand.
int MachineMemoryMegabytes() {
    if (const char* env = std::getenv("CAFE_DEVICE_MEMORY_MB"); env && *env) return std::atoi(env);
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace

int SystemInfo::systemMemorySize() {
    const auto& s = ProcessState::Get<SystemInfoStatics>();
    if (s.memoryOverride) return *s.memoryOverride;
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
