#include "engine/physics/internal/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define YC_BULLET_HEAP_PASSTHROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define YC_BULLET_HEAP_PASSTHROUGH 1
#endif
#endif

namespace yc {
namespace {

#ifdef YC_BULLET_HEAP_PASSTHROUGH
constexpr bool kKeepsBlocks = false;
#else
constexpr bool kKeepsBlocks = true;
#endif

// Each block starts with a header that names its size class, so a block goes back to its own list; the
// header is 16 bytes, so the caller's part keeps malloc's alignment (Bullet aligns further itself).
constexpr std::size_t kHeader = 16;
// Classes: every 16 bytes up to 4 kB, then every power of two up to 16 MB; larger blocks are not kept.
constexpr std::size_t kSmallStep = 16, kSmallLimit = 4096;
constexpr int kSmallClasses = static_cast<int>(kSmallLimit / kSmallStep);
constexpr int kLargeClasses = 12;  // 8 kB .. 16 MB
constexpr int kClasses = kSmallClasses + kLargeClasses;
constexpr int kUnkept = -1;

thread_local long tSystemAllocations = 0;

int ClassOf(std::size_t size) {
    if (size <= kSmallLimit) return static_cast<int>((size + kSmallStep - 1) / kSmallStep) - 1 + (size == 0);
    std::size_t bytes = kSmallLimit * 2;
    for (int c = 0; c < kLargeClasses; ++c, bytes *= 2)
        if (size <= bytes) return kSmallClasses + c;
    return kUnkept;
}

std::size_t BytesOf(int sizeClass) {
    if (sizeClass < kSmallClasses) return static_cast<std::size_t>(sizeClass + 1) * kSmallStep;
    return kSmallLimit * 2 << (sizeClass - kSmallClasses);
}

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> heads{};
};

Lists& TheLists() {
    // Never destroyed: Bullet objects of static lifetime may be freed after every other static is gone.
    static Lists* lists = new Lists;
    return *lists;
}

void* SystemBlock(std::size_t bytes, std::intptr_t sizeClass) {
    ++tSystemAllocations;
    auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + bytes));
    if (!raw) return nullptr;
    *reinterpret_cast<std::intptr_t*>(raw) = sizeClass;
    return raw + kHeader;
}

void* AllocateForBullet(std::size_t size) { return BulletHeap::Allocate(size); }
void FreeForBullet(void* block) { BulletHeap::Free(block); }

// Before main, so Bullet has made nothing with another allocator that would come back here.
[[maybe_unused]] const bool kInstalled = (BulletHeap::Install(), true);

}  // namespace

void BulletHeap::Install() { btAlignedAllocSetCustom(AllocateForBullet, FreeForBullet); }

bool BulletHeap::KeepsBlocks() { return kKeepsBlocks; }

long BulletHeap::ThisThreadSystemAllocations() { return tSystemAllocations; }

void* BulletHeap::Allocate(std::size_t size) {
    const int sizeClass = kKeepsBlocks ? ClassOf(size) : kUnkept;
    if (sizeClass == kUnkept) return SystemBlock(size, kUnkept);
    Lists& lists = TheLists();
    {
        const std::lock_guard lock(lists.mutex);
        if (FreeBlock* block = lists.heads[static_cast<std::size_t>(sizeClass)]) {
            lists.heads[static_cast<std::size_t>(sizeClass)] = block->next;
            return block;
        }
    }
    return SystemBlock(BytesOf(sizeClass), sizeClass);
}

void BulletHeap::Free(void* block) {
    if (!block) return;
    unsigned char* raw = static_cast<unsigned char*>(block) - kHeader;
    const std::intptr_t sizeClass = *reinterpret_cast<std::intptr_t*>(raw);
    if (sizeClass == kUnkept) {
        std::free(raw);
        return;
    }
    Lists& lists = TheLists();
    const std::lock_guard lock(lists.mutex);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.heads[static_cast<std::size_t>(sizeClass)];
    lists.heads[static_cast<std::size_t>(sizeClass)] = free;
}

}  // namespace yc
