#include "platform/core/handle.h"

namespace mg {
namespace {
std::vector<std::uint32_t>& freeSlots() {
    static std::vector<std::uint32_t> f;
    return f;
}
std::uint64_t nextSerial = 1;
std::size_t live = 0;
}  // namespace

std::vector<HandleTable::Slot>& HandleTable::slots() {
    static std::vector<Slot> s;
    return s;
}

HandleId HandleTable::acquire(void* target) {
    auto& s = slots();
    auto& f = freeSlots();
    std::uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.size());
        s.emplace_back();
    }
    const HandleId id{index, nextSerial++};
    s[index] = Slot{target, id.serial};
    ++live;
    return id;
}

void HandleTable::release(HandleId id) {
    auto& s = slots();
    if (id.serial == 0 || id.index >= s.size() || s[id.index].serial != id.serial) return;
    s[id.index] = Slot{};
    freeSlots().push_back(id.index);
    --live;
}

std::size_t HandleTable::liveCount() { return live; }

}  // namespace mg
