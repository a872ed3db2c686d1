/*
 * Places a camera relative to a car in one of three views. carCameraPose computes the ideal pose
 * from a position and a heading; snap applies it at once, while lateUpdate eases toward it. Two
 * fields carry state between frames: heading_ holds the eased yaw, and placed_ tells whether the
 * camera may glide from where it stands.
 */
#include "platform/packages/vehicle/car_camera.h"

#include "platform/core/world.h"
#include "platform/math/mathf.h"

#include <cmath>

namespace mg {

namespace {

// Share of the remaining gap closed in `dt` at `rate` per second, independent of the frame rate.
float easing(float rate, float dt) { return rate > 0 && dt > 0 ? 1.0f - std::exp(-rate * dt) : 0.0f; }

}  // namespace

float headingOf(Vec3 forward, float fallback) {
    const Vec2 flat(forward.x, forward.z);
    // The dot product is a squared length, so a ground part shorter than 0.0001 counts as vertical
    // and gives the fallback.
    if (glm::dot(flat, flat) < 1e-8f) return fallback;
    // A forward of +Z gives 0 and +X gives 90.
    return std::atan2(flat.x, flat.y) * kRadToDeg;
}

Pose carCameraPose(CarCameraView view, const CarCameraRig& rig, Vec3 targetPosition, float headingYaw) {
    const Quat yaw = angleAxis(headingYaw, kWorldUp);
    const Vec3 ahead = yaw * kWorldForward;
    const Vec3 lookAt = targetPosition + Vec3(0, rig.lookHeight, 0);
    Pose pose;
    switch (view) {
        case CarCameraView::Follow: pose.position = targetPosition - ahead * rig.distance + Vec3(0, rig.height, 0); break;
        case CarCameraView::Near:
            pose.position = targetPosition - ahead * rig.nearDistance + Vec3(0, rig.nearHeight, 0);
            break;
        case CarCameraView::Top:
            pose.position = targetPosition + Vec3(0, rig.topHeight, 0);
            // Looking straight down, world up is parallel to the view and cannot orient it; the
            // heading serves as up instead, so ahead points up the screen.
            pose.rotation = lookRotation(-kWorldUp, ahead);
            return pose;
    }
    pose.rotation = lookRotation(lookAt - pose.position, kWorldUp);
    return pose;
}

void CarCamera::reflect(ClassBuilder<CarCamera>& c) {
    c.field("target", &CarCamera::target)
        .field("view", &CarCamera::view)
        .field("distance", &CarCamera::distance)
        .field("height", &CarCamera::height)
        .field("nearDistance", &CarCamera::nearDistance)
        .field("nearHeight", &CarCamera::nearHeight)
        .field("topHeight", &CarCamera::topHeight)
        .field("lookHeight", &CarCamera::lookHeight)
        .field("followSpeed", &CarCamera::followSpeed)
        .field("rotationSpeed", &CarCamera::rotationSpeed)
        .op("resetView", &CarCamera::resetView)
        .op("switchView", &CarCamera::switchView);
}

CarCameraRig CarCamera::rig() const { return {distance, height, nearDistance, nearHeight, topHeight, lookHeight}; }

void CarCamera::setTarget(GameObject* car) {
    target.reset(car);
    // Makes the next lateUpdate jump to the new car instead of gliding across the world.
    placed_ = false;
}

void CarCamera::snap() {
    GameObject* car = target.get();
    if (!car) return;
    heading_ = headingOf(car->forward(), heading_);
    placed_ = true;
    const Pose pose = carCameraPose(view, rig(), car->position(), heading_);
    gameObject().setPositionAndRotation(pose.position, pose.rotation);
}

void CarCamera::resetView() {
    view = CarCameraView::Follow;
    snap();
}

void CarCamera::switchView() {
    // The cycle runs through the values 0, 1 and 2; a view added to the enum needs a larger
    // modulus here.
    view = static_cast<CarCameraView>((static_cast<int>(view) + 1) % 3);
    snap();
}

void CarCamera::lateUpdate() {
    GameObject* car = target.get();
    if (!car) return;
    if (!placed_) {
        snap();
        return;
    }
    const float dt = world().deltaTime();
    const float carHeading = headingOf(car->forward(), heading_);
    // Eases along the shorter way: from 170 toward -170 the gap is 20 degrees through 180, and the
    // wrap brings the sum back into range.
    heading_ = wrapAngle180(heading_ + deltaAngle(heading_, carHeading) * easing(rotationSpeed, dt));
    const Pose wanted = carCameraPose(view, rig(), car->position(), heading_);
    const Vec3 position = lerp(gameObject().position(), wanted.position, easing(followSpeed, dt));
    const Vec3 lookAt = car->position() + Vec3(0, lookHeight, 0);
    // Aimed from the eased position, not the wanted one, so the view stays on the car while the
    // camera lags behind.
    const Quat rotation = view == CarCameraView::Top ? wanted.rotation : lookRotation(lookAt - position, kWorldUp);
    gameObject().setPositionAndRotation(position, rotation);
}

}  // namespace mg
