#pragma once
// A key of a keypad: the part of its object's name before the first "_" ("Seven_key" sends "Seven") is the value
// it sends, through its kind's key-press event, each time its button is clicked. A name without "_" forms no value
// and the key stays inert.
#include "platform/core/component.h"

#include <string>
#include <optional>
#include <string_view>

namespace mg {

class KeyPressEvent;

// The value a key named `name` sends: the part before the first "_", or nothing when there is no "_".
std::optional<std::string> keyValueOf(std::string_view name);

class KeypadKey : public Component {
public:
    // Raises the key's event with `buttonValue`.
    void ButtonClicked();

    void onCreated() override;

    std::string buttonname;
    int deviderPosition = -1;
    std::string buttonValue;

protected:
    virtual KeyPressEvent& pressedEvent() = 0;
};

template <class T>
void reflectKeypadKey(ClassBuilder<T>& c) {
    c.field("buttonname", &T::buttonname)
        .field("deviderPosition", &T::deviderPosition)
        .field("buttonValue", &T::buttonValue)
        .op("ButtonClicked", &T::ButtonClicked);
}

}  // namespace mg
