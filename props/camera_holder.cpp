/*
 * Turns mouse movement into yaw and pitch and places the camera behind its holder at the current
 * distance. start takes the angles from the camera's present orientation, lateUpdate changes them
 * while a button is held, and place turns them into a rotation and position. Placement happens
 * only while orbiting or after a distance change, so a holder that moves at other times is not
 * followed.
 */
#include "props/camera_holder.h"

#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"

#include <algorithm>

namespace mg {

bool inOrbitDeadCorner(Vec2 mouse, int screenHeight, float dpi) {
    // At 400 dpi the scale is 2 and the corner measures 760 by 500 pixels; below 200 dpi it stays
    // 380 by 250.
    const float scale = dpi >= 200 ? dpi / 200.0f : 1.0f;
    return mouse.x < 380.0f * scale && static_cast<float>(screenHeight) - mouse.y < 250.0f * scale;
}

float orbitPitch(float pitch, float minLimit, float maxLimit) {
    if (pitch < -360) pitch += 360;
    if (pitch > 360) pitch -= 360;
    // Reversed limits collapse to minLimit, because std::clamp requires its low bound not to
    // exceed the high one.
    return std::clamp(pitch, minLimit, std::max(minLimit, maxLimit));
}

void CameraHolder::reflect(ClassBuilder<CameraHolder>& c) {
    c.field("Holder", &CameraHolder::Holder)
        .field("currDistance", &CameraHolder::currDistance)
        .field("xRotate", &CameraHolder::xRotate)
        .field("yRotate", &CameraHolder::yRotate)
        .field("yMinLimit", &CameraHolder::yMinLimit)
        .field("yMaxLimit", &CameraHolder::yMaxLimit)
        .field("prevDistance", &CameraHolder::prevDistance)
        .field("x", &CameraHolder::x)
        .field("y", &CameraHolder::y);
}

void CameraHolder::start() {
    const Vec3 angles = gameObject().eulerAngles();
    // The names cross over: x holds the turn about the y axis, and y the turn about the x axis.
    x = angles.y;
    y = angles.x;
}

void CameraHolder::place(const GameObject& holder) {
    const Quat turn = quatFromEuler(Vec3(y, x, 0));
    gameObject().setRotation(turn);
    gameObject().setPosition(holder.position() + turn * Vec3(0, 0, -currDistance));
}

void CameraHolder::lateUpdate() {
    const InputState& in = world().input();
    ScreenSystem& screen = screenOf(world());
    if (currDistance < 2) currDistance = 2;
    currDistance -= in.scrollDelta() * 20.0f;
    const GameObject* holder = Holder.get();
    if (holder && (in.getMouseButton(0) || in.getMouseButton(1))) {
        // Leaving here also skips the distance check below. prevDistance is untouched, so a wheel
        // change made now is applied on a later frame.
        if (inOrbitDeadCorner(in.mousePosition(), screen.height(), screen.dpi())) return;
        screen.showCursor(false);
        screen.lockCursor(true);
        x += in.axis("Mouse X") * xRotate * 0.02f;
        y -= in.axis("Mouse Y") * yRotate * 0.02f;
        y = orbitPitch(y, yMinLimit, yMaxLimit);
        place(*holder);
    } else {
        screen.showCursor(true);
        screen.lockCursor(false);
    }
    // With the default prevDistance of 0, the first pass that gets here places the camera if there
    // is a holder.
    if (prevDistance != currDistance) {
        prevDistance = currDistance;
        if (holder) place(*holder);
    }
}

}  // namespace mg
