/*
 * Takes an optional start pose once, then circles and faces a focus point on each update.
 */
#include "mission/event_camera.h"

#include "platform/core/world.h"

namespace mg {

void EventCamera::reflect(ClassBuilder<EventCamera>& c) {
    c.field("StartPoint", &EventCamera::StartPoint)
        .field("Target", &EventCamera::Target)
        .field("Offset", &EventCamera::Offset)
        .field("RotateSpeed", &EventCamera::RotateSpeed);
}

void EventCamera::onCreated() {
    if (const GameObject* start = StartPoint.get())
        gameObject().setPositionAndRotation(start->position(), start->rotation());
}

void EventCamera::update() {
    // Worked out anew on each update, so the orbit follows a Target that moves.
    const Vec3 focus = Target->position() + Offset;
    gameObject().rotateAround(focus, Vec3(0, 1, 0), RotateSpeed * world().timeScale());
    gameObject().lookAt(focus);
}

}  // namespace mg
