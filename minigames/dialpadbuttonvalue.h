#pragma once
// dialpadbuttonvalue: a keypad key with an event of its own kind, which no display listens to: its presses only
// raise that event.
#include "minigames/keypad_key.h"

namespace mg {

class dialpadbuttonvalue : public KeypadKey {
public:
    static void reflect(ClassBuilder<dialpadbuttonvalue>& c);

protected:
    KeyPressEvent& pressedEvent() override;
};

}  // namespace mg
