#include "platform/core/handle.h"

#include <mutex>

namespace mg {
namespace {

// The tables given back by worlds that are gone: emptied, they hold no world's state. Never destroyed: worlds held
// in statics may give theirs back during exit, and handles that outlived their world still point at their table.
// Worlds may be made and dropped on several threads, so the list has a lock (taken only then).
struct SpareTables {
    std::mutex lock;
    std::vector<HandleTable*> tables;
};

SpareTables& spareTables() {
    static auto* spare = new SpareTables;
    return *spare;
}

}  // namespace

HandleTable& HandleTable::lease() {
    SpareTables& spare = spareTables();
    const std::lock_guard<std::mutex> held(spare.lock);
    if (spare.tables.empty()) return *new HandleTable;
    HandleTable* table = spare.tables.back();
    spare.tables.pop_back();
    return *table;
}

void HandleTable::giveBack(HandleTable& table) {
    table.free_.clear();
    for (std::size_t i = table.slots_.size(); i-- > 0;) {
        table.slots_[i] = Slot{};
        table.free_.push_back(static_cast<std::uint32_t>(i));
    }
    table.live_ = 0;
    SpareTables& spare = spareTables();
    const std::lock_guard<std::mutex> held(spare.lock);
    spare.tables.push_back(&table);
}

HandleId HandleTable::acquire(void* target) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    const HandleId id{this, index, nextSerial_++};
    slots_[index] = Slot{target, id.serial};
    ++live_;
    return id;
}

void HandleTable::release(HandleId id) {
    if (id.table != this || id.serial == 0 || id.index >= slots_.size() || slots_[id.index].serial != id.serial) return;
    slots_[id.index] = Slot{};
    free_.push_back(id.index);
    --live_;
}

}  // namespace mg
