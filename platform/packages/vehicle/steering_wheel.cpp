/*
 * Turns pointer drags into a wheel angle, shows it on the object and publishes it as a virtual
 * axis. Pointer events and the return in update both go through turnTo, which keeps the limit, the
 * picture and the axis in step. The axis is published only between onEnable and onDisable.
 */
#include "platform/packages/vehicle/steering_wheel.h"

#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/ui/ui_rect.h"

#include <cmath>

namespace mg {

float clockwiseSweep(Vec2 center, Vec2 from, Vec2 to) {
    const Vec2 a = from - center;
    const Vec2 b = to - center;
    if (glm::dot(a, a) < 1e-6f || glm::dot(b, b) < 1e-6f) return 0;
    // The cross product is positive for a counterclockwise turn with y up, hence the sign change
    // below: from right of the centre to below it gives -90 here and 90 as the result.
    const float counterClockwise = std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b)) * kRadToDeg;
    return counterClockwise == 0 ? 0.0f : -counterClockwise;
}

void SteeringWheel::reflect(ClassBuilder<SteeringWheel>& c) {
    c.field("maxAngle", &SteeringWheel::maxAngle).field("returnSpeed", &SteeringWheel::returnSpeed);
}

float SteeringWheel::reading() const { return maxAngle > 0 ? clamp(angle_ / maxAngle, -1.0f, 1.0f) : 0.0f; }

Vec2 SteeringWheel::center() {
    if (UiRect* rect = getComponent<UiRect>())
        if (auto screen = rect->screenPosition()) return *screen;
    const Vec3 p = gameObject().position();
    return Vec2(p.x, p.y);
}

void SteeringWheel::turnTo(float degrees) {
    const float limit = std::max(maxAngle, 0.0f);
    angle_ = clamp(degrees, -limit, limit);
    // The angle counts clockwise, while rotation about +z counts counterclockwise.
    if (UiRect* rect = getComponent<UiRect>()) rect->setRotation(-angle_);
    else gameObject().setLocalRotation(angleAxis(-angle_, Vec3(0, 0, 1)));
    if (!registered_.empty()) world().input().setVirtualAxis(registered_, reading());
}

void SteeringWheel::onEnable() {
    // The name is kept so that onDisable unregisters the same axis even if the setting has changed
    // since.
    registered_ = currentVehicleSettings(world()).steeringWheelAxis;
    if (!registered_.empty()) world().input().registerVirtualAxis(registered_);
    turnTo(angle_);
}

void SteeringWheel::onDisable() {
    if (!registered_.empty()) world().input().unregisterVirtualAxis(registered_);
    registered_.clear();
    held_ = false;
}

void SteeringWheel::update() {
    if (held_ || angle_ == 0) return;
    turnTo(moveTowards(angle_, 0, std::max(returnSpeed, 0.0f) * world().deltaTime()));
}

void SteeringWheel::onPointerDown(PointerEvent& event) {
    held_ = true;
    lastPointer_ = event.position;
}

void SteeringWheel::onDrag(PointerEvent& event) {
    // A drag without a grip, as after a disable in mid-drag, only sets the reference point, so the
    // wheel does not jump.
    if (!held_) {
        held_ = true;
        lastPointer_ = event.position;
        return;
    }
    // Adding small sweeps lets the wheel turn past 180 degrees, which one angle from the start
    // point could not express.
    turnTo(angle_ + clockwiseSweep(center(), lastPointer_, event.position));
    lastPointer_ = event.position;
}

void SteeringWheel::onPointerUp(PointerEvent&) { held_ = false; }

}  // namespace mg
