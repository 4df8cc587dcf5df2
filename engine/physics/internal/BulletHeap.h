#pragma once
// Where Bullet's own allocations go (its bodies, shapes, broadphase nodes and the arrays it grows): free
// lists of blocks by size, kept for the process, so once a scene has been played its steps take every
// block from a list and steady play makes no heap allocation, Bullet included. Installed before Bullet
// allocates anything; with a sanitizer in the build blocks go straight to malloc and free, so it still
// sees every use of them.
#include <cstddef>

namespace yc {

class BulletHeap {
public:
    // Routes Bullet's allocator here; safe to call more than once (it is also done at start-up).
    static void Install();
    // Blocks taken from the system heap by the calling thread since it started, for Bullet.
    static long ThisThreadSystemAllocations();

    // False in a sanitizer build, where every block comes from malloc and goes back to free.
    static bool KeepsBlocks();

    static void* Allocate(std::size_t size);
    static void Free(void* block);
};

}  // namespace yc
