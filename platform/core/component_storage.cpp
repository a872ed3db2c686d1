/*
 * Serves component memory from one process-wide pool behind a mutex, with sizes rounded up to
 * multiples of 16 bytes. A freed slot goes onto the list of its size class and is handed out again
 * first; with that list empty, the slot is cut from the current block. Sizes of zero or above
 * kLargest bypass the pool, so release must be given the same byte count as allocate to choose the
 * same route and list.
 */
#include "platform/core/component_storage.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace mg::component_storage {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 2048;  // bigger components go to the plain heap
constexpr std::size_t kBlockBytes = 256 * 1024;

// The link lies in the freed slot itself, so a list needs no memory of its own.
struct FreeSlot {
    FreeSlot* next;
};

class Pool {
public:
    void* allocate(std::size_t bytes) {
        const std::size_t cls = classOf(bytes);
        std::lock_guard lock(mutex_);
        if (FreeSlot* slot = free_[cls]) {
            free_[cls] = slot->next;
            return slot;
        }
        const std::size_t size = (cls + 1) * kGranule;
        // Whatever is left of the old block stays unused once a request does not fit into it.
        if (static_cast<std::size_t>(end_ - next_) < size) {
            blocks_.push_back(std::make_unique<Block>());
            next_ = blocks_.back()->bytes;
            end_ = next_ + kBlockBytes;
        }
        void* p = next_;
        next_ += size;
        return p;
    }

    void release(void* p, std::size_t bytes) noexcept {
        const std::size_t cls = classOf(bytes);
        std::lock_guard lock(mutex_);
        auto* slot = static_cast<FreeSlot*>(p);
        slot->next = free_[cls];
        free_[cls] = slot;
    }

private:
    struct Block {
        alignas(std::max_align_t) std::byte bytes[kBlockBytes];
    };
    // 1 to 16 bytes give class 0, 17 gives 1 and 2048 gives 127, the last list. Zero would wrap
    // around, so callers keep it out.
    static std::size_t classOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule - 1; }

    std::mutex mutex_;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::array<FreeSlot*, kLargest / kGranule> free_{};
};

// Never destroyed: components of static worlds may be released during exit.
Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

}  // namespace

void* allocate(std::size_t bytes) {
    if (!kPooled || bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    return pool().allocate(bytes);
}

void release(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (!kPooled || bytes == 0 || bytes > kLargest) {
        ::operator delete(p);
        return;
    }
    pool().release(p, bytes);
}

}  // namespace mg::component_storage
