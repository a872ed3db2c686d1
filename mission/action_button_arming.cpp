#include "mission/action_button_arming.h"

#include "platform/ui/button.h"

#include <cstdint>
#include <unordered_map>

namespace mg {

namespace {

// Keyed by the button's handle serial, which is never reused: an entry of a button that is gone is never hit again.
std::unordered_map<std::uint64_t, Ref<Component>>& holders() {
    static std::unordered_map<std::uint64_t, Ref<Component>> table;
    return table;
}

std::uint64_t keyOf(const Button& button) { return button.handleId().serial; }

}  // namespace

void ActionButtonArming::arm(const Button& button, Component& holder) { holders()[keyOf(button)] = Ref<Component>(holder); }

bool ActionButtonArming::isHeldBy(const Button& button, const Component& holder) {
    return holderOf(button) == &holder;
}

bool ActionButtonArming::release(const Button& button, const Component& holder) {
    if (!isHeldBy(button, holder)) return false;
    holders().erase(keyOf(button));
    return true;
}

Component* ActionButtonArming::holderOf(const Button& button) {
    const auto it = holders().find(keyOf(button));
    return it == holders().end() ? nullptr : it->second.get();
}

}  // namespace mg
