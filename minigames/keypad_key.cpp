/*
 * Turns an object's name into a key: onCreated parses the name and hooks the click, and each click
 * raises the event the derived class supplies through pressedEvent.
 */
#include "minigames/keypad_key.h"

#include "minigames/keypad_key_events.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"

namespace mg {

std::optional<std::string> keyValueOf(std::string_view name) {
    const auto divider = name.find('_');
    if (divider == std::string_view::npos) return std::nullopt;
    // Later dividers are ignored: "A_b_c" is cut at index 1 and gives "A".
    return std::string(name.substr(0, divider));
}

void KeypadKey::onCreated() {
    buttonname = gameObject().name();
    const auto value = keyValueOf(buttonname);
    if (!value) {
        log().warning(describe() + ": the key's name has no \"_\", so it sends nothing");
        // Leaves before the Button lookup, so an inert key may lack a Button, while a valid one
        // throws.
        return;
    }
    deviderPosition = static_cast<int>(buttonname.find('_'));
    buttonValue = *value;
    Button* button = getComponent<Button>();
    if (!button) throw MissingReference("Button on " + gameObject().name());
    button->onClick.addListener(*this, [this] { ButtonClicked(); });
}

void KeypadKey::ButtonClicked() { pressedEvent().raise(world(), buttonValue); }

}  // namespace mg
