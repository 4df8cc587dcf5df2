#pragma once
// Counts the heap allocations Bullet makes through its own allocator (its shapes, bodies,
// broadphase proxies and tree nodes), which the counting operator new does not see. Include it
// in one source file of a benchmark that links Bullet (it brings the counting operator new with it).
// YC_ALLOC_TRACE traces them with the rest.
#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdlib>

#include "tests/support/AllocationCounter.h"

namespace yc::bench {

inline thread_local long tBulletAllocations = 0;

inline void* CountedBulletAllocation(std::size_t size) {
    ++tBulletAllocations;
    test::RecordAllocationStack();
    return std::malloc(size);
}

// From here on Bullet allocates through the counter; what it freed before and after is plain free().
inline void CountBulletAllocations() { btAlignedAllocSetCustom(CountedBulletAllocation, std::free); }

// Those of the calling thread, since the counting started.
inline long ThisThreadBulletAllocations() { return tBulletAllocations; }

}  // namespace yc::bench
