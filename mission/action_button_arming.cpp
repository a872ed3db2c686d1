/*
 * Keeps, per world, a table from button to the component that armed it last. The table is created
 * by the first arming, while a mere query on a world without one answers that nobody holds the
 * button. Holders are stored as references that are resolved on each query, so a holder that is
 * gone reads as null.
 */
#include "mission/action_button_arming.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"

#include <cstdint>
#include <unordered_map>

namespace mg {

namespace {

// One world's armings, keyed by the button's handle serial (never reused within a world); a button's entry goes
// with the button.
class ArmingTable : public WorldSystem {
public:
    std::unordered_map<std::uint64_t, Ref<Component>> holders;

    // Called for components of every kind; erasing a serial that is not in the table changes
    // nothing.
    void onComponentDestroyed(Component& component) override { holders.erase(component.handleId().serial); }
};

ArmingTable& tableOf(const Button& button) {
    World& world = button.world();
    if (ArmingTable* table = world.system<ArmingTable>()) return *table;
    return world.addSystem<ArmingTable>();
}

std::uint64_t keyOf(const Button& button) { return button.handleId().serial; }

}  // namespace

void ActionButtonArming::arm(const Button& button, Component& holder) {
    tableOf(button).holders[keyOf(button)] = Ref<Component>(holder);
}

bool ActionButtonArming::isHeldBy(const Button& button, const Component& holder) {
    return holderOf(button) == &holder;
}

bool ActionButtonArming::release(const Button& button, const Component& holder) {
    // Once one listener has released the button, a second listener of the same holder fails this
    // test, so one press acts once.
    if (!isHeldBy(button, holder)) return false;
    tableOf(button).holders.erase(keyOf(button));
    return true;
}

Component* ActionButtonArming::holderOf(const Button& button) {
    const auto* table = button.world().system<ArmingTable>();
    if (!table) return nullptr;
    const auto it = table->holders.find(keyOf(button));
    return it == table->holders.end() ? nullptr : it->second.get();
}

}  // namespace mg
