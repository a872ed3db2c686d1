#pragma once
// Generation-checked handles. Every scene object and component takes a slot in its world's handle table with a
// serial number that the table never reuses, so a handle kept across frames (or across scene loads) reads as
// missing once its target is gone, never as a dangling pointer. A handle names its table, so a handle of one
// world never finds a target in another.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace mg {

class HandleTable;

struct HandleId {
    HandleTable* table = nullptr;
    std::uint32_t index = 0;
    std::uint64_t serial = 0;  // 0 = no target
    friend bool operator==(const HandleId&, const HandleId&) = default;
};

// One world's slots. Tables are never freed: a world gives its table back when it goes, every slot emptied, and a
// later world takes it up with the serials counting on, so a handle that outlived its world still reads as
// missing (and never as a target of the new world).
class HandleTable {
public:
    // Takes a table for a new world (a given-back one when there is one).
    static HandleTable& lease();
    // Gives a world's table back once all its objects are gone; every slot still held is emptied.
    static void giveBack(HandleTable& table);

    HandleId acquire(void* target);
    void release(HandleId id);
    void* find(HandleId id) const {
        if (id.table != this || id.serial == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.serial == id.serial ? slot.target : nullptr;
    }
    // The target of any handle, or null (an empty handle, or a target that is gone).
    static void* lookup(HandleId id) { return id.table ? id.table->find(id) : nullptr; }
    std::size_t liveCount() const { return live_; }

private:
    HandleTable() = default;

    struct Slot {
        void* target = nullptr;
        std::uint64_t serial = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::uint64_t nextSerial_ = 1;
    std::size_t live_ = 0;
};

// Thrown when game code dereferences a reference whose target is missing or destroyed. The engine catches it
// around every callback, logs one line naming the object, component and callback, and goes on.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace mg
