/*
 * Turns a frame's input into a sideways shift: horizontalDrag() reduces touch, mouse and keys to
 * one pixel amount, draggedPosition() scales it to world units, and update() applies the result.
 */
#include "minigames/cannonmovement.h"

#include "platform/core/world.h"

namespace mg {

float horizontalDrag(const InputState& input, float frameTime, float keyDragSpeed, Touch* touchRead) {
    float dx = 0;
    bool fingerMoved = false;
    for (const Touch& t : input.touches()) {
        if (t.phase != TouchPhase::Moved) continue;
        if (touchRead) *touchRead = t;
        dx = t.deltaPosition.x;
        fingerMoved = true;
        break;
    }
    if (!input.touchSupported()) {
        // The mouse counts only with no finger down, so a touch also reported as mouse input is
        // not added twice.
        if (!fingerMoved && input.touchCount() == 0 && input.getMouseButton(0)) dx += input.mouseDelta().x;
        const bool right = input.getKey("right") || input.getKey("d");
        const bool left = input.getKey("left") || input.getKey("a");
        // Opposite keys cancel out. At 600 pixels a second, a 0.02 second frame adds 12 pixels.
        dx += (static_cast<float>(right) - static_cast<float>(left)) * keyDragSpeed * frameTime;
    }
    return dx;
}

Vec3 draggedPosition(Vec3 old, float dx, float speed) { return Vec3(old.x + dx * speed, old.y, old.z); }

void cannonmovement::reflect(ClassBuilder<cannonmovement>& c) {
    c.field("speed", &cannonmovement::speed).field("keyDragSpeed", &cannonmovement::keyDragSpeed);
}

void cannonmovement::update() {
    const float dx = horizontalDrag(world().input(), world().time().deltaTime, keyDragSpeed, &touchcan);
    if (dx == 0) return;
    gameObject().setPosition(draggedPosition(gameObject().position(), dx, speed));
}

}  // namespace mg
