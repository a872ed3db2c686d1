#pragma once
// This test program replaces the global operator new with one that counts every heap allocation the process
// makes, and counts the physics and navigation libraries' own allocations through their allocator hooks
// (allocation_counter.cpp). It can also keep the call stacks of the allocations made while a trace is
// recording, so that a test that finds an allocation can say where it came from.
#include <cstdio>

namespace mg::test {

long heapAllocations();

// Starts keeping the call stacks of the next allocations (the first few), dropping those kept before.
void startAllocationTrace();
// Stops keeping call stacks; those kept stay until the next start.
void stopAllocationTrace();
// Writes the kept call stacks to `out`, one frame a line as "object-file+offset symbol" (feed the offsets to
// addr2line -f -C -e object-file to read source lines).
void writeAllocationTrace(std::FILE* out);

}  // namespace mg::test
