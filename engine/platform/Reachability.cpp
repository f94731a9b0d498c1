/*
 * Keeps the reported network state in one process-wide atomic, starting at local network; nothing
 * here probes a real connection.
 */
#include "engine/platform/Reachability.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<NetworkReachability> g_reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
}

NetworkReachability Reachability::internetReachability() {
    return g_reachability.load();
}

void Reachability::Set(NetworkReachability value) {
    g_reachability.store(value);
}

}  // namespace engine
