#pragma once
// Storage for routine coroutine frames. A freed frame is kept on its thread, in a list per 64-byte size class
// (up to kLargestPooledFrame bytes, at most kFramesKeptPerClass per class), and handed out again for the next
// frame of that class; larger frames and frames beyond the cap go straight to the heap. The kept frames are
// returned to the heap when the thread ends.
#include <cstddef>

namespace mg::routine_frames {

inline constexpr std::size_t kFrameClassBytes = 64;
inline constexpr std::size_t kLargestPooledFrame = 4096;
inline constexpr std::size_t kFramesKeptPerClass = 256;

void* allocate(std::size_t bytes);
void release(void* frame, std::size_t bytes) noexcept;

}  // namespace mg::routine_frames
