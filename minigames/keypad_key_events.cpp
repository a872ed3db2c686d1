/*
 * Delivers key presses to callbacks tied to owning components. Entries are called in the order
 * they subscribed, and the world system removes an owner's entries from both events when that
 * component is destroyed.
 */
#include "minigames/keypad_key_events.h"

#include <algorithm>

namespace mg {

KeyPressEvent::KeyPressEvent() { listeners_.push_back({Ref<Component>(), [](const std::string&) {}}); }

void KeyPressEvent::subscribe(Component& owner, Listener listener) { listeners_.push_back({Ref<Component>(owner), std::move(listener)}); }

void KeyPressEvent::unsubscribe(const Component& owner) {
    const HandleId id = handleOf(&owner);
    // The assigned() test keeps the ownerless built-in entry in place.
    std::erase_if(listeners_, [&](const Entry& e) { return e.owner.assigned() && e.owner.id() == id; });
}

void KeyPressEvent::raise(World& world, const std::string& value) {
    // Iterating over a copy lets a listener subscribe or unsubscribe during delivery without
    // invalidating the loop.
    const std::vector<Entry> listeners = listeners_;
    for (const Entry& entry : listeners) {
        if (!entry.owner.assigned()) {
            entry.listener(value);
            continue;
        }
        Component* owner = entry.owner.get();
        // An earlier listener may have destroyed this owner, which the copy still lists.
        if (!owner || owner->isDestroyRequested()) continue;
        world.guarded(*owner, "ButtonPressed", [&] { entry.listener(value); });
    }
}

void KeypadKeyEvents::onComponentDestroyed(Component& component) {
    pushButtonPressed.unsubscribe(component);
    dialpadButtonPressed.unsubscribe(component);
}

KeypadKeyEvents& keypadKeyEventsOf(World& world) {
    if (KeypadKeyEvents* existing = world.system<KeypadKeyEvents>()) return *existing;
    return world.addSystem<KeypadKeyEvents>();
}

}  // namespace mg
