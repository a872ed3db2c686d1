// g++ sees the replaced operators inlined as malloc and free and reports them as mismatched with new/delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t bytes) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
}
// The nothrow form too (std::stable_partition's scratch buffer uses it and frees it with plain delete), so every
// operator delete here only ever frees what malloc gave.
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(bytes ? bytes : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace mg::test {

long heapAllocations() { return allocations.load(std::memory_order_relaxed); }

}  // namespace mg::test
