#include "vehicles/wheel_rotation.h"

namespace mg {

void WheelRotation::reflect(ClassBuilder<WheelRotation>& c) { c.field("target", &WheelRotation::target); }

void WheelRotation::update() {
    const float yaw = target->eulerAngles().y;
    gameObject().setLocalEulerAngles(Vec3(0, 0, -yaw));
}

}  // namespace mg
