#pragma once

namespace engine {

// Whether the device can reach the internet, and how. The desktop has no carrier: it answers the
// local network unless a setting (or a test) switches the internet off. Safe from any thread.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Reachability {
  public:
    static NetworkReachability internetReachability();
    static void Set(NetworkReachability value);
    static void Reset() { Set(NetworkReachability::ReachableViaLocalAreaNetwork); }
};

}  // namespace engine
