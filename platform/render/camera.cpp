/*
 * Chooses the camera that renders and keeps the field of view in range. Each enable stamps the
 * camera with a number from a per-world counter, and pick() scans the world's cameras for the best
 * by depth, then by stamp. The choice is not stored here, so a changed depth, tag or enabled state
 * counts at the next call.
 */
#include "platform/render/camera.h"

#include "platform/core/world.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {
constexpr float kMinFieldOfView = 1;
constexpr float kMaxFieldOfView = 179;

// Counts camera enables in one world: of two cameras at the same depth the one enabled later renders.
struct CameraEnableCounter : WorldSystem {
    std::uint64_t enables = 0;
};

std::uint64_t nextEnableOrder(World& world) {
    auto* counter = world.system<CameraEnableCounter>();
    if (!counter) counter = &world.addSystem<CameraEnableCounter>();
    // Incrementing first makes the first stamp 1, so 0 is left to cameras that were never enabled.
    return ++counter->enables;
}

// Higher depth first, then the most recently enabled.
bool rendersBefore(const Camera& a, const Camera& b) {
    // Depth 1 beats depth 0 whatever the stamps; at equal depth, stamp 5 beats stamp 3.
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.enabledOrder() > b.enabledOrder();
}

Camera* pick(const World& world, bool mainTagOnly) {
    Camera* best = nullptr;
    for (Camera* c : world.findObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (mainTagOnly && !c->gameObject().compareTag("MainCamera")) continue;
        if (!best || rendersBefore(*c, *best)) best = c;
    }
    return best;
}
}  // namespace

void Camera::reflect(ClassBuilder<Camera>& c) {
    c.field("fieldOfView", &Camera::fieldOfView_)
        .field("depth", &Camera::depth)
        .field("clearColor", &Camera::clearColor)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip);
}

void Camera::setFieldOfView(float degrees) {
    if (!std::isfinite(degrees)) {
        log().error(fmt::format("{}: field of view {} refused; it stays {}", describe(), degrees, fieldOfView_));
        return;
    }
    // Finite values are clamped without a log line: 200 becomes 179 and -5 becomes 1.
    fieldOfView_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

void Camera::onCreated() {
    // An authored value bypasses the setter; bring it into range the same way.
    if (!std::isfinite(fieldOfView_) || fieldOfView_ < kMinFieldOfView || fieldOfView_ > kMaxFieldOfView) {
        const float authored = fieldOfView_;
        // An authored 200 becomes 179, but NaN or infinity falls back to 60; clamp alone would let
        // NaN through, as its comparisons are all false.
        fieldOfView_ = std::isfinite(authored) ? std::clamp(authored, kMinFieldOfView, kMaxFieldOfView) : 60.0f;
        log().warning(fmt::format("{}: authored field of view {} is outside [1, 179]; using {}", describe(), authored,
                                 fieldOfView_));
    }
}

void Camera::onEnable() { enabledOrder_ = nextEnableOrder(world()); }

Camera* activeCamera(const World& world) { return pick(world, false); }

Camera* mainCamera(const World& world) {
    // A tagged camera that is on wins here even over an untagged one of higher depth.
    if (Camera* tagged = pick(world, true)) return tagged;
    return activeCamera(world);
}

}  // namespace mg
