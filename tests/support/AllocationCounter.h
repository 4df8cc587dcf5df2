#pragma once
// Replaces the global operator new family so a test or benchmark can tell whether some code
// allocated. Include it in exactly one source file of a program. The whole family is replaced,
// so libraries loaded by the GL driver never pair one of ours with another allocator's (the
// sanitizer build would rightly stop on that). GCC takes the free() in our operator delete for
// a mismatch with the operator new it replaces.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <execinfo.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace yc::test {

inline std::atomic<long> gAllocations{0};
inline std::atomic<int> gTraceLeft{0};
inline thread_local long tAllocations = 0;

inline long Allocations() { return gAllocations.load(std::memory_order_relaxed); }
// Those of the calling thread only: the frame loop's, while a worker (speech, say) allocates freely.
inline long ThisThreadAllocations() { return tAllocations; }
// Prints where each of the next `count` allocations comes from, to find one that should not be there.
inline void TraceAllocations(int count) { gTraceLeft.store(count, std::memory_order_relaxed); }

inline void CountAllocation() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tAllocations;
    thread_local bool inTrace = false;  // backtrace() may allocate on its first call
    if (!inTrace && gTraceLeft.load(std::memory_order_relaxed) > 0 && gTraceLeft.fetch_sub(1) > 0) {
        inTrace = true;
        void* frames[24];
        const int n = backtrace(frames, 24);
        std::fprintf(stderr, "---- allocation\n");
        backtrace_symbols_fd(frames, n, 2);
        inTrace = false;
    }
}

inline void* CountedAllocation(std::size_t size, std::size_t alignment = 0) {
    CountAllocation();
    if (size == 0) size = 1;
    if (alignment > alignof(std::max_align_t)) size = (size + alignment - 1) / alignment * alignment;
    return alignment > alignof(std::max_align_t) ? std::aligned_alloc(alignment, size) : std::malloc(size);
}
inline void* CountedOrThrow(std::size_t size, std::size_t alignment = 0) {
    if (void* p = CountedAllocation(size, alignment)) return p;
    throw std::bad_alloc();
}

}  // namespace yc::test

void* operator new(std::size_t n) { return yc::test::CountedOrThrow(n); }
void* operator new[](std::size_t n) { return yc::test::CountedOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return yc::test::CountedAllocation(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return yc::test::CountedAllocation(n); }
void* operator new(std::size_t n, std::align_val_t a) {
    return yc::test::CountedOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return yc::test::CountedOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return yc::test::CountedAllocation(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return yc::test::CountedAllocation(n, static_cast<std::size_t>(a));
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
