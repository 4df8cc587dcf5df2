#pragma once
// Replaces the global operator new family so a test or benchmark can tell whether some code
// allocated. Include it in exactly one source file of a program. The whole family is replaced,
// so libraries loaded by the GL driver never pair one of ours with another allocator's (the
// sanitizer build would rightly stop on that). GCC takes the free() in our operator delete for
// a mismatch with the operator new it replaces.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <dlfcn.h>
#include <execinfo.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace yc::test {

inline std::atomic<long> gAllocations{0};
inline thread_local long tAllocations = 0;

inline long Allocations() { return gAllocations.load(std::memory_order_relaxed); }
// Those of the calling thread only: the frame loop's, while a worker (speech, say) allocates freely.
inline long ThisThreadAllocations() { return tAllocations; }

// Where allocations come from. Tracing follows only the thread that asked for it (a worker that
// allocates freely would use up the budget), keeps the call stacks in fixed storage while it runs
// and names their functions and lines afterwards, when allocating no longer matters.
struct AllocationTrace {
    static constexpr int kMaxStacks = 64;
    static constexpr int kDepth = 16;
    struct Stack {
        std::array<void*, kDepth> frames{};
        int depth = 0;
        int count = 0;  // allocations seen with this very stack
    };
    std::array<Stack, kMaxStacks> stacks{};
    int used = 0;
    long dropped = 0;  // allocations with a new stack once the storage was full
};
inline thread_local AllocationTrace tTrace;
inline thread_local int tTraceLeft = 0;

// Records the call stacks of the calling thread's next `count` allocations; 0 stops recording.
inline void TraceAllocations(int count) { tTraceLeft = count; }

// One line per frame of a stack: function and file:line from addr2line, else the raw address.
inline void PrintFrame(void* pc) {
    Dl_info info{};
    if (dladdr(pc, &info) == 0 || !info.dli_fname) {
        std::fprintf(stderr, "    %p\n", pc);
        return;
    }
    // A return address points past the call: one byte back lands on the call's own line.
    const auto offset = reinterpret_cast<std::uintptr_t>(pc) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
    char command[1024];
    std::snprintf(command, sizeof command, "addr2line -f -C -i -e '%s' 0x%zx 2>/dev/null", info.dli_fname,
                  static_cast<std::size_t>(offset));
    char line[512];
    bool named = false;
    if (FILE* out = popen(command, "r")) {
        for (int i = 0; std::fgets(line, sizeof line, out); ++i) {
            std::fprintf(stderr, i % 2 == 0 ? "    %s" : "        at %s", line);
            named = named || line[0] != '?';
        }
        pclose(out);
    }
    if (!named) std::fprintf(stderr, "    %s+0x%zx\n", info.dli_fname, static_cast<std::size_t>(offset));
}

// Prints the recorded stacks of the calling thread, most frequent first, under a heading; and
// forgets them.
inline void PrintAllocationTraces(const char* heading) {
    TraceAllocations(0);
    AllocationTrace* t = &tTrace;
    std::fprintf(stderr, "==== allocations: %s (%d distinct stacks, %ld more not kept)\n", heading, t->used,
                 t->dropped);
    for (int printed = 0; printed < t->used; ++printed) {
        AllocationTrace::Stack* most = nullptr;
        for (int i = 0; i < t->used; ++i)
            if (t->stacks[i].count > 0 && (!most || t->stacks[i].count > most->count)) most = &t->stacks[i];
        if (!most) break;
        std::fprintf(stderr, "---- %d allocation(s) from\n", most->count);
        for (int f = 0; f < most->depth; ++f) PrintFrame(most->frames[f]);
        most->count = 0;
    }
    *t = AllocationTrace{};
}

inline void RecordAllocationStack() {
    thread_local bool inTrace = false;  // backtrace() may allocate on its first call
    if (inTrace || tTraceLeft <= 0) return;
    inTrace = true;
    --tTraceLeft;
    void* raw[AllocationTrace::kDepth + 3];
    const int n = backtrace(raw, AllocationTrace::kDepth + 3);
    constexpr int kSkip = 3;  // this function, CountAllocation and operator new
    AllocationTrace::Stack seen{};
    for (int i = kSkip; i < n; ++i) seen.frames[static_cast<std::size_t>(seen.depth++)] = raw[i];
    AllocationTrace& t = tTrace;
    bool found = false;
    for (int i = 0; i < t.used && !found; ++i)
        if (t.stacks[i].depth == seen.depth && t.stacks[i].frames == seen.frames) {
            ++t.stacks[i].count;
            found = true;
        }
    if (!found && t.used < AllocationTrace::kMaxStacks) {
        seen.count = 1;
        t.stacks[static_cast<std::size_t>(t.used++)] = seen;
    } else if (!found) {
        ++t.dropped;
    }
    inTrace = false;
}

inline void CountAllocation() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tAllocations;
    RecordAllocationStack();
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
