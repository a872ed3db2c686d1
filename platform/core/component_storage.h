#pragma once
// Storage of components. Components are allocated from large blocks in the order they are created, so that the
// per-frame update lists (which hold components in the order they started) walk memory forwards instead of
// jumping between scene objects. Freed slots are reused by components of the same size class. Sanitizer builds
// use the plain heap so that use-after-free of a component is still caught.
#include <cstddef>

namespace mg::component_storage {

void* allocate(std::size_t bytes);
void release(void* p, std::size_t bytes) noexcept;

}  // namespace mg::component_storage
