/*
 * Registers a collider with the world's physics system while it is enabled, and works out its
 * world box and the rigidbody it belongs to. The box and the body are looked up afresh on each
 * call, so they follow the current transform, fields and parents.
 */
#include "platform/physics/collider.h"

#include "platform/physics/collider_shape.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

Vec3 absolute(Vec3 v) { return Vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

// Half extents of a rotated local box in world axes.
Vec3 rotatedExtents(const Quat& r, Vec3 half) {
    // Each column of m is a local axis in world space; summing their absolute values, weighted by
    // the half sizes, reaches the farthest corner. A cube of half size 1 turned 45 degrees about y
    // gets x = 0.707 + 0.707, about 1.41.
    const glm::mat3 m = glm::mat3_cast(r);
    Vec3 out(0);
    for (int axis = 0; axis < 3; ++axis) out += absolute(m[axis]) * half[axis];
    return out;
}

}  // namespace

Pose Collider::shapePose() const { return shapePoseFrom(gameObject().worldPose(), center, keepsUpright()); }

Collider::Bounds Collider::worldBounds() const {
    const Pose object = gameObject().worldPose();
    const Pose pose = shapePoseFrom(object, center, keepsUpright());
    const ShapeKey key = shapeKeyOf(*this, object.scale, keepsUpright(), false);
    const ShapeDimensions d = dimensionsOf(key);
    Vec3 extent(0);
    switch (key.shape) {
        case ColliderShape::Box: extent = rotatedExtents(pose.rotation, d.halfExtents); break;
        case ColliderShape::Sphere: extent = Vec3(d.radius); break;
        case ColliderShape::Capsule:
            // The rotated segment end gives the reach along the capsule's axis and the radius pads
            // every direction: halfSegment 1 and radius 0.5, lying along x, give (1.5, 0.5, 0.5).
            extent = absolute(pose.rotation * Vec3(0, d.halfSegment, 0)) + Vec3(d.radius);
            break;
        case ColliderShape::Mesh: {
            // With no vertices the loop would leave the inverted infinite box it starts from, so
            // the box shrinks to one point instead.
            if (meshVertices.empty()) return {pose.position, pose.position};
            Bounds b{Vec3(INFINITY), Vec3(-INFINITY)};
            for (const Vec3& v : meshVertices) {
                const Vec3 w = pose.position + pose.rotation * (object.scale * v);
                b.min = glm::min(b.min, w);
                b.max = glm::max(b.max, w);
            }
            return b;
        }
    }
    return {pose.position - extent, pose.position + extent};
}

Rigidbody* Collider::attachedRigidbody() const {
    // The nearest active body wins, starting at the collider's own object; a disabled one is
    // passed over and the search goes on upward.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (Rigidbody* rb = o->getComponent<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::onEnable() {
    if (PhysicsSystem* physics = world().system<PhysicsSystem>()) physics->add(*this);
}

void Collider::onDisable() {
    if (PhysicsSystem* physics = world().system<PhysicsSystem>()) physics->remove(*this);
}

void Collider::onDestroy() {
    if (PhysicsSystem* physics = world().system<PhysicsSystem>()) physics->remove(*this);
}

void Collider::reflect(ClassBuilder<Collider>& c) {
    c.field("shape", &Collider::shape)
        .field("center", &Collider::center)
        .field("size", &Collider::size)
        .field("radius", &Collider::radius)
        .field("height", &Collider::height)
        .field("isTrigger", &Collider::isTrigger)
        .field("isStatic", &Collider::isStatic)
        .field("meshVertices", &Collider::meshVertices);
}

}  // namespace mg
