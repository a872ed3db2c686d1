#pragma once
// Generation-checked handles. Every scene object and component takes a slot in one process-wide table with a
// serial number that is never reused, so a handle kept across frames (or across scene loads, or even across
// worlds in one test process) reads as missing once its target is gone, never as a dangling pointer.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace mg {

struct HandleId {
    std::uint32_t index = 0;
    std::uint64_t serial = 0;  // 0 = no target
    friend bool operator==(const HandleId&, const HandleId&) = default;
};

class HandleTable {
public:
    static HandleId acquire(void* target);
    static void release(HandleId id);
    static void* lookup(HandleId id) {
        auto& s = slots();
        if (id.serial == 0 || id.index >= s.size()) return nullptr;
        const Slot& slot = s[id.index];
        return slot.serial == id.serial ? slot.target : nullptr;
    }
    static std::size_t liveCount();

private:
    struct Slot {
        void* target = nullptr;
        std::uint64_t serial = 0;
    };
    static std::vector<Slot>& slots();
};

// Thrown when game code dereferences a reference whose target is missing or destroyed. The engine catches it
// around every callback, logs one line naming the object, component and callback, and goes on.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace mg
