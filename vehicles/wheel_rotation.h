#pragma once
// WheelRotation: an indicator (a compass needle, a steering wheel) that turns with a car: every frame its local
// rotation is (0, 0, minus the yaw of `target`). Without a target it stays as it is (one error line says so).
#include "platform/core/component.h"

namespace mg {

class WheelRotation : public Component {
public:
    static void reflect(ClassBuilder<WheelRotation>& c);

    void update() override;

    ObjectRef target;

private:
    bool missingReported_ = false;
};

}  // namespace mg
