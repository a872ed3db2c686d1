#include "platform/packages/vehicle/ground_probe.h"

#include "platform/math/mathf.h"
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mg {

namespace {

// How much farther than asked the physics ray reaches, so that a hit it measures too far is still seen.
constexpr float kProbeSlack = 2.0f;

}  // namespace

std::optional<float> rayBoxDistance(Vec3 origin, Vec3 direction, const Pose& box, Vec3 half, Vec3* normal) {
    const Quat inverse = glm::conjugate(glm::normalize(box.rotation));
    const Vec3 o = inverse * (origin - box.position);
    const Vec3 d = inverse * direction;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-9f) {
            if (std::fabs(o[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        float t0 = (-half[axis] - o[axis]) / d[axis];
        float t1 = (half[axis] - o[axis]) / d[axis];
        float sign = -1;  // entering through the face on the negative side
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, t1);
    }
    if (enterAxis < 0 || enter > leave || enter < 0) return std::nullopt;
    if (normal) {
        Vec3 local(0);
        local[enterAxis] = enterSign;
        *normal = glm::normalize(box.rotation) * local;
    }
    return enter;
}

std::optional<float> raySphereDistance(Vec3 origin, Vec3 direction, Vec3 center, float radius) {
    const Vec3 m = origin - center;
    const float b = dot(m, direction);
    const float c = dot(m, m) - radius * radius;
    if (c <= 0) return std::nullopt;  // starts inside
    const float disc = b * b - c;
    if (b > 0 || disc < 0) return std::nullopt;
    return -b - std::sqrt(disc);
}

std::optional<GroundHit> probeGround(PhysicsSystem& physics, Vec3 from, Vec3 to, const QueryFilter& filter) {
    const Vec3 span = to - from;
    const float length = magnitude(span);
    if (!(length > 0)) return std::nullopt;
    const Vec3 direction = span / length;
    RaycastHit hit;
    if (!physics.raycast(from, direction, length + kProbeSlack, hit, filter)) return std::nullopt;
    float distanceAlong = hit.distance;
    Vec3 normal = hit.normal;
    if (const Collider* c = hit.collider.get()) {
        const Vec3 scale = glm::abs(c->gameObject().lossyScale());
        if (c->shape == ColliderShape::Box) {
            Vec3 n;
            if (auto exact = rayBoxDistance(from, direction, c->shapePose(), glm::abs(c->size) * scale * 0.5f, &n)) {
                distanceAlong = *exact;
                normal = n;
            }
        } else if (c->shape == ColliderShape::Sphere) {
            const Vec3 center = c->shapePose().position;
            const float radius = c->radius * std::max({scale.x, scale.y, scale.z});
            if (auto exact = raySphereDistance(from, direction, center, radius)) {
                distanceAlong = *exact;
                normal = normalized(from + direction * distanceAlong - center);
            }
        }
    }
    if (distanceAlong > length) return std::nullopt;
    return GroundHit{distanceAlong / length, from + direction * distanceAlong, normal};
}

}  // namespace mg
