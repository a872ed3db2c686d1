#pragma once
// This test program replaces the global operator new with one that counts every heap allocation the process
// makes (allocation_counter.cpp).

namespace mg::test {

long heapAllocations();

}  // namespace mg::test
