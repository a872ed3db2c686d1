/*
 * Eases the camera toward its target by one fixed fraction per physics step; the arithmetic sits
 * in followStep, apart from the component.
 */
#include "props/camera_follow.h"

#include "platform/math/mathf.h"

namespace mg {

Vec3 followStep(Vec3 from, Vec3 target, float zOffset) {
    // Using from.y in the goal keeps the height unchanged. From x = 0 toward x = 10, the first
    // step gives 1 and the second 1.9.
    return lerp(from, Vec3(target.x, from.y, target.z + zOffset), 0.1f);
}

void CameraFollow::reflect(ClassBuilder<CameraFollow>& c) {
    c.field("target", &CameraFollow::target).field("ZOffset", &CameraFollow::ZOffset);
}

void CameraFollow::fixedUpdate() {
    if (missing_.missing(*this, target.alive(), "target")) return;
    GameObject& self = gameObject();
    self.setPosition(followStep(self.position(), target->position(), ZOffset));
}

}  // namespace mg
