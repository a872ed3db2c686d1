#pragma once
// AlphaControll: the transparency an on-screen joystick has at rest and while pressed (levels set it; nothing reads it).
#include "platform/core/component.h"

namespace mg {

class AlphaControll : public Component {
public:
    static void reflect(ClassBuilder<AlphaControll>& c);

    float idleAlpha = 0.5f;
    float pressedAlpha = 1;
};

}  // namespace mg
