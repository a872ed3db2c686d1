/*
 * Mirrors a target's world yaw onto local z, resolving the target again on every update.
 */
#include "vehicles/wheel_rotation.h"

#include "platform/core/log.h"

namespace mg {

void WheelRotation::reflect(ClassBuilder<WheelRotation>& c) { c.field("target", &WheelRotation::target); }

void WheelRotation::update() {
    const GameObject* followed = target.get();
    if (!followed) {
        // The flag is never reset, so losing a target again logs nothing.
        if (!missingReported_) log().error(describe() + ": no target to follow; the indicator stays");
        missingReported_ = true;
        return;
    }
    const float yaw = followed->eulerAngles().y;
    // A yaw of 90 gives z = -90; local x and y are overwritten with zero.
    gameObject().setLocalEulerAngles(Vec3(0, 0, -yaw));
}

}  // namespace mg
