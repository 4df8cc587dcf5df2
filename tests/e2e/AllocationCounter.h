#pragma once
// Replaces the global operator new family so a test can tell whether some code allocated. Include it in
// exactly one source file of a test program. The whole family is replaced, so libraries loaded by the GL
// driver never pair one of ours with another allocator's (the sanitizer build would rightly stop on that).
// GCC takes the free() in our operator delete for a mismatch with the operator new it replaces.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace yc::e2e {
inline std::atomic<long> gAllocations{0};
inline long Allocations() { return gAllocations.load(std::memory_order_relaxed); }

inline void* CountedAllocation(std::size_t size, std::size_t alignment = 0) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    if (alignment > alignof(std::max_align_t)) size = (size + alignment - 1) / alignment * alignment;
    return alignment > alignof(std::max_align_t) ? std::aligned_alloc(alignment, size) : std::malloc(size);
}
inline void* CountedOrThrow(std::size_t size, std::size_t alignment = 0) {
    if (void* p = CountedAllocation(size, alignment)) return p;
    throw std::bad_alloc();
}
}  // namespace yc::e2e

void* operator new(std::size_t n) { return yc::e2e::CountedOrThrow(n); }
void* operator new[](std::size_t n) { return yc::e2e::CountedOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return yc::e2e::CountedAllocation(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return yc::e2e::CountedAllocation(n); }
void* operator new(std::size_t n, std::align_val_t a) {
    return yc::e2e::CountedOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return yc::e2e::CountedOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return yc::e2e::CountedAllocation(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return yc::e2e::CountedAllocation(n, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
