#pragma once
// Movement: the joystick mover the levels carry; its physics step was left empty, so it moves nothing.
#include "platform/core/component.h"

namespace mg {

class Joystick;

class Movement : public Component {
public:
    static void reflect(ClassBuilder<Movement>& c);

    float speed = 5;
    Ref<Joystick> moveJoy;
};

}  // namespace mg
