#pragma once
// The key-press events of the keypads. Every key of a kind raises one event that every display listening to that
// kind hears, so a display receives the presses of every keypad of the level. The events belong to the world (one
// set per running game), not to the process. Each starts with one listener that does nothing, so it is never
// empty; a listener whose owner is destroyed is skipped and dropped.
#include "platform/core/world.h"

#include <functional>
#include <string>
#include <vector>

namespace mg {

class KeyPressEvent {
public:
    using Listener = std::function<void(const std::string&)>;

    KeyPressEvent();
    void subscribe(Component& owner, Listener listener);
    void unsubscribe(const Component& owner);
    // The listeners present when the delivery began, each guarded like an engine callback.
    void raise(World& world, const std::string& value);
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    struct Entry {
        Ref<Component> owner;  // empty for the built-in listener that does nothing
        Listener listener;
    };
    std::vector<Entry> listeners_;
};

class KeypadKeyEvents : public WorldSystem {
public:
    KeyPressEvent pushButtonPressed;     // pushButtonValue.ButtonPressed
    KeyPressEvent dialpadButtonPressed;  // dialpadbuttonvalue.ButtonPressed: no display listens

    void onComponentDestroyed(Component& component) override;
};

// The world's keypad events; added the first time they are asked for.
KeypadKeyEvents& keypadKeyEventsOf(World& world);

}  // namespace mg
