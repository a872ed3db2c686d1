#pragma once
// pushButtonValue: a keypad key whose presses every digital display hears (the keypads' shared key event).
#include "minigames/keypad_key.h"

namespace mg {

class pushButtonValue : public KeypadKey {
public:
    static void reflect(ClassBuilder<pushButtonValue>& c);

protected:
    KeyPressEvent& pressedEvent() override;
};

}  // namespace mg
