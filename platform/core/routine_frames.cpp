#include "platform/core/routine_frames.h"

#include "platform/core/routine.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MG_ROUTINE_FRAMES_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MG_ROUTINE_FRAMES_ASAN 1
#endif
#endif

#ifdef MG_ROUTINE_FRAMES_ASAN
#include <sanitizer/asan_interface.h>
#define MG_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define MG_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define MG_POISON(p, n) ((void)(p), (void)(n))
#define MG_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace mg::routine_frames {

namespace {

constexpr std::size_t kClasses = kLargestPooledFrame / kFrameClassBytes;

// A kept frame holds the link to the next kept frame of its class in its first bytes. Under AddressSanitizer the
// kept frames are poisoned, so a routine frame used after it ended is still reported.
struct FreeFrame {
    FreeFrame* next;
};

struct Pool {
    std::array<FreeFrame*, kClasses> heads{};
    std::array<std::size_t, kClasses> counts{};
    ~Pool();
};

// Trivially destructible, so it stays readable while (and after) the thread's pool is destroyed: a frame freed
// that late goes to the heap.
thread_local bool poolGone = false;
thread_local Pool pool;

std::size_t classOf(std::size_t bytes) { return (bytes + kFrameClassBytes - 1) / kFrameClassBytes - 1; }
std::size_t classBytes(std::size_t cls) { return (cls + 1) * kFrameClassBytes; }

FreeFrame* pop(std::size_t cls) {
    FreeFrame* frame = pool.heads[cls];
    if (!frame) return nullptr;
    MG_UNPOISON(frame, classBytes(cls));
    pool.heads[cls] = frame->next;
    --pool.counts[cls];
    return frame;
}

Pool::~Pool() {
    for (std::size_t cls = 0; cls < kClasses; ++cls)
        while (FreeFrame* frame = pop(cls)) ::operator delete(frame);
    poolGone = true;
}

}  // namespace

void* allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > kLargestPooledFrame || poolGone) return ::operator new(bytes);
    const std::size_t cls = classOf(bytes);
    if (FreeFrame* frame = pop(cls)) return frame;
    return ::operator new(classBytes(cls));
}

void release(void* frame, std::size_t bytes) noexcept {
    if (!frame) return;
    if (bytes == 0 || bytes > kLargestPooledFrame || poolGone) {
        ::operator delete(frame);
        return;
    }
    const std::size_t cls = classOf(bytes);
    if (pool.counts[cls] >= kFramesKeptPerClass) {
        ::operator delete(frame);
        return;
    }
    FreeFrame* kept = ::new (frame) FreeFrame{pool.heads[cls]};
    pool.heads[cls] = kept;
    ++pool.counts[cls];
    MG_POISON(kept, classBytes(cls));
}

}  // namespace mg::routine_frames

namespace mg {

void* Routine::promise_type::operator new(std::size_t bytes) { return routine_frames::allocate(bytes); }
void Routine::promise_type::operator delete(void* frame, std::size_t bytes) noexcept {
    routine_frames::release(frame, bytes);
}

}  // namespace mg
