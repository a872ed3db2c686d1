#pragma once
// WheelRotation: an indicator (a compass needle, a steering wheel) that turns with a car: every frame its local
// rotation is (0, 0, minus the yaw of `target`).
#include "platform/core/component.h"

namespace mg {

class WheelRotation : public Component {
public:
    static void reflect(ClassBuilder<WheelRotation>& c);

    void update() override;

    ObjectRef target;
};

}  // namespace mg
