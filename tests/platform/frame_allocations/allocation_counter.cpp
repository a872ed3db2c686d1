// g++ sees the replaced operators inlined as malloc and free and reports them as mismatched with new/delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "allocation_counter.h"

#include <LinearMath/btAlignedAllocator.h>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/RecastAlloc.h>

#include <dlfcn.h>
#include <execinfo.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};

// The call stacks of a trace live in fixed storage: keeping them must not allocate.
constexpr int kTracedAllocations = 8;
constexpr int kTraceDepth = 32;
struct TracedAllocation {
    std::size_t bytes = 0;
    int depth = 0;
    std::array<void*, kTraceDepth> frames{};
};
std::array<TracedAllocation, kTracedAllocations> traced;
std::atomic<int> tracedCount{0};
std::atomic<bool> tracing{false};
thread_local bool insideTrace = false;

void countAllocation(std::size_t bytes) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (!tracing.load(std::memory_order_relaxed) || insideTrace) return;
    const int slot = tracedCount.load(std::memory_order_relaxed);
    if (slot >= kTracedAllocations) return;
    tracedCount.store(slot + 1, std::memory_order_relaxed);
    insideTrace = true;  // backtrace() may allocate the first time it runs
    traced[slot].bytes = bytes;
    traced[slot].depth = ::backtrace(traced[slot].frames.data(), kTraceDepth);
    insideTrace = false;
}
// The physics and navigation libraries allocate with malloc behind their own hooks, not operator new: they are
// counted through those hooks.
void* countedMalloc(std::size_t bytes) {
    countAllocation(bytes);
    return std::malloc(bytes ? bytes : 1);
}
void* countedDetourAlloc(std::size_t bytes, dtAllocHint) { return countedMalloc(bytes); }
void* countedRecastAlloc(std::size_t bytes, rcAllocHint) { return countedMalloc(bytes); }
void countedFree(void* p) { std::free(p); }

const bool librariesCounted = [] {
    btAlignedAllocSetCustom(countedMalloc, countedFree);
    dtAllocSetCustom(countedDetourAlloc, countedFree);
    rcAllocSetCustom(countedRecastAlloc, countedFree);
    return true;
}();
}  // namespace

void* operator new(std::size_t bytes) {
    countAllocation(bytes);
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
}
// The nothrow form too (std::stable_partition's scratch buffer uses it and frees it with plain delete), so every
// operator delete here only ever frees what malloc gave.
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    countAllocation(bytes);
    return std::malloc(bytes ? bytes : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace mg::test {

long heapAllocations() { return allocations.load(std::memory_order_relaxed); }

void startAllocationTrace() {
    tracedCount.store(0, std::memory_order_relaxed);
    tracing.store(true, std::memory_order_relaxed);
}

void stopAllocationTrace() { tracing.store(false, std::memory_order_relaxed); }

void writeAllocationTrace(std::FILE* out) {
    const int kept = tracedCount.load(std::memory_order_relaxed);
    for (int i = 0; i < kept && i < kTracedAllocations; ++i) {
        std::fprintf(out, "allocation of %zu bytes:\n", traced[i].bytes);
        for (int f = 0; f < traced[i].depth; ++f) {
            Dl_info info{};
            if (::dladdr(traced[i].frames[f], &info) && info.dli_fname) {
                const auto offset = static_cast<char*>(traced[i].frames[f]) - static_cast<char*>(info.dli_fbase);
                std::fprintf(out, "  %s+0x%tx %s\n", info.dli_fname, offset, info.dli_sname ? info.dli_sname : "");
            } else {
                std::fprintf(out, "  %p\n", traced[i].frames[f]);
            }
        }
    }
}

}  // namespace mg::test
