#pragma once

namespace engine {

// What the device has. The memory size can be set by tests and the benchmark to stand for another
// device; the override lives in the process state, so a test's device never leaks into the next.
class SystemInfo {
  public:
    // Megabytes of memory the machine has: the override when one is set, else the environment
    // variable the program names (Program().deviceMemoryVariable), else what the machine reports.
    static int systemMemorySize();
    static void set_systemMemorySize(int megabytes);
    // Back to the machine's own size.
    static void ClearSystemMemorySize();
};

}  // namespace engine
