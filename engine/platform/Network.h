#pragma once
// Whether the machine can reach a network: some interface other than loopback is up and
// running. `--network on|off` overrides what the system says, for a whole run.
#include <optional>

namespace yc {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

class Network {
public:
    // Thread-safe; asks the system each time unless overridden.
    static NetworkReachability internetReachability();
    static bool IsReachable() { return internetReachability() != NetworkReachability::NotReachable; }
    // Empty gives the real answer back.
    static void SetOverride(std::optional<bool> reachable);
};

}  // namespace yc
