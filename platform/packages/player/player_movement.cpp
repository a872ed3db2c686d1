/*
 * Walks a CharacterController from two input axes. An update picks the stick or keyboard values,
 * walkDirection turns them into a world direction, and that direction drives both the movement and
 * the turn of the body.
 */
#include "platform/packages/player/player_movement.h"

#include "platform/core/world.h"
#include "platform/physics/character_controller.h"

#include <cmath>

namespace mg {

void PlayerMovement::reflect(ClassBuilder<PlayerMovement>& c) {
    c.field("speed", &PlayerMovement::speed)
        .field("turnSpeed", &PlayerMovement::turnSpeed)
        .field("horizontalAxis", &PlayerMovement::horizontalAxis)
        .field("verticalAxis", &PlayerMovement::verticalAxis)
        .field("cameraTransform", &PlayerMovement::cameraTransform)
        .field("canMove", &PlayerMovement::canMove);
}

Vec3 PlayerMovement::walkDirection(float horizontal, float vertical) const {
    Vec3 forwardAxis(0, 0, 1), rightAxis(1, 0, 0);
    if (GameObject* cam = cameraTransform.get()) {
        Vec3 f = cam->forward();
        f.y = 0;
        // A camera looking almost straight up or down has no usable ground heading, so the world
        // axes stay.
        if (glm::length(f) > 1e-4f) {
            forwardAxis = glm::normalize(f);
            rightAxis = Vec3(forwardAxis.z, 0, -forwardAxis.x);
        }
    }
    Vec3 dir = forwardAxis * vertical + rightAxis * horizontal;
    const float len = glm::length(dir);
    // Full stick on both axes has length 1.41 and is cut to 1, so diagonals are no faster; a half
    // push keeps its 0.5.
    return len > 1 ? dir / len : dir;
}

void PlayerMovement::update() {
    auto* controller = gameObject().getComponent<CharacterController>();
    if (!controller) return;
    const InputState& in = world().input();
    float h = in.hasVirtualAxis(horizontalAxis) ? in.axis(horizontalAxis) : 0.0f;
    float v = in.hasVirtualAxis(verticalAxis) ? in.axis(verticalAxis) : 0.0f;
    if (h == 0 && v == 0) {
        h = in.axis("Horizontal");
        v = in.axis("Vertical");
    }
    const Vec3 dir = canMove ? walkDirection(h, v) : Vec3(0);
    controller->simpleMove(dir * speed);
    // Without a direction atan2 would give yaw 0, and a standing character would turn to +Z.
    if (glm::length(dir) > 1e-3f) {
        const float targetYaw = std::atan2(dir.x, dir.z) * 57.29578f;
        const float currentYaw = gameObject().eulerAngles().y;
        const float delta = deltaAngle(currentYaw, targetYaw);
        const float step = turnSpeed * world().deltaTime();
        // At 540 degrees per second and a 0.02 s frame the step is 10.8 degrees; a smaller
        // remaining angle is taken whole, so the turn does not overshoot.
        const float turn = std::abs(delta) <= step ? delta : (delta > 0 ? step : -step);
        gameObject().setRotation(angleAxis(currentYaw + turn, Vec3(0, 1, 0)));
    }
}

}  // namespace mg
