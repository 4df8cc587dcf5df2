/*
 * Answers from the override when one is set, otherwise from a fresh look at the system's
 * interfaces.
 */
#include "engine/platform/Network.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>

namespace yc {
namespace {
// -1 ask the system, 0 off, 1 on.
std::atomic<int> gOverride{-1};

bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    // A failed query counts as no network.
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // Stops at the first interface that qualifies, so up keeps its true value.
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace

NetworkReachability Network::internetReachability() {
    // Relaxed order is enough: no other data depends on this value.
    const int forced = gOverride.load(std::memory_order_relaxed);
    const bool reachable = forced < 0 ? AnyInterfaceUp() : forced == 1;
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Network::SetOverride(std::optional<bool> reachable) {
    gOverride.store(reachable ? (*reachable ? 1 : 0) : -1, std::memory_order_relaxed);
}

}  // namespace yc
