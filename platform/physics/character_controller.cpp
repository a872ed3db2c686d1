#include "platform/physics/character_controller.h"

#include "platform/physics/collider_shape.h"
#include "platform/physics/physics_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mg {

namespace {

constexpr Vec3 kUp(0, 1, 0);
constexpr float kMinMove = 1e-5f;
constexpr int kSlideIterations = 4;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One capsule motion with collisions, against the solid colliders of a physics system.
class CapsuleMover {
public:
    CapsuleMover(PhysicsSystem& physics, const GameObject& self, float radius, float height, float skin)
        : physics_(physics), radius_(radius), height_(height), skin_(skin) {
        filter_.ignoreAttachedTo = &self;
    }

    struct Result {
        bool hit = false;
        Vec3 normal{};
    };

    // Moves `center` by `delta`, stopping `skin` short of the first thing in the way.
    Result sweep(Vec3& center, Vec3 delta) {
        const float length = glm::length(delta);
        if (length < kMinMove) return {};
        const Vec3 dir = delta / length;
        ShapeCastHit hit;
        if (!physics_.capsuleCast(center, radius_, height_, dir, length + skin_, hit, filter_)) {
            center += delta;
            return {};
        }
        center += dir * std::clamp(hit.distance - skin_, 0.0f, length);
        return {true, hit.normal};
    }

    // Pushes `center` out of solid colliders it overlaps (something moved into the capsule).
    void depenetrate(Vec3& center) {
        for (int i = 0; i < 4; ++i) {
            const std::vector<Penetration> found = physics_.capsuleOverlaps(center, radius_, height_, filter_);
            const Penetration* deepest = nullptr;
            for (const Penetration& p : found)
                if (!deepest || p.depth > deepest->depth) deepest = &p;
            if (!deepest || deepest->depth < 1e-4f) return;
            center += deepest->direction * (deepest->depth + skin_ * 0.5f);
        }
    }

private:
    PhysicsSystem& physics_;
    float radius_, height_, skin_;
    QueryFilter filter_;
};

Vec3 projectOnPlane(Vec3 v, Vec3 n) { return v - n * glm::dot(v, n); }

// The normal of the surface under a ground contact. Resting on the edge of a step, the capsule's contact normal
// leans toward the capsule; the step's own top, just beyond the edge, tells whether it can be stood on.
Vec3 surfaceBelow(PhysicsSystem& physics, const ShapeCastHit& contact, Vec3 capsuleCenter, const QueryFilter& filter) {
    Vec3 outward(contact.point.x - capsuleCenter.x, 0, contact.point.z - capsuleCenter.z);
    const float length = glm::length(outward);
    outward = length > 1e-5f ? outward / length * 0.01f : Vec3(0);
    RaycastHit below;
    if (physics.raycast(contact.point + outward + kUp * 0.05f, -kUp, 0.1f, below, filter)) return below.normal;
    return contact.normal;
}

}  // namespace

CharacterController::CharacterController() {
    shape = ColliderShape::Capsule;
    radius = 0.5f;
    height = 2.0f;
}

void CharacterController::onEnable() {
    shape = ColliderShape::Capsule;
    isTrigger = false;
    Collider::onEnable();
}

CollisionFlags CharacterController::move(Vec3 motion) {
    if (!finite(motion)) {
        log().error(describe() + ": move by a motion that is not finite; ignored");
        return CollisionFlags::None;
    }
    if (!isActiveAndEnabled()) {
        log().error(describe() + ": move on an inactive or disabled character controller; ignored");
        return CollisionFlags::None;
    }
    GameObject& o = gameObject();
    const float dt = world().deltaTime();
    const Vec3 start = o.position();
    PhysicsSystem* physics = world().system<PhysicsSystem>();
    if (!physics) {
        o.setPosition(start + motion);
        velocity_ = dt > 0 ? motion / dt : Vec3(0);
        grounded_ = false;
        flags_ = CollisionFlags::None;
        return flags_;
    }

    PhysicsSystem::QueryBatch batch(*physics);  // nothing but this capsule moves during the sweeps
    const Pose pose = o.worldPose();
    const ShapeDimensions dims = dimensionsOf(shapeKeyOf(*this, pose.scale, true, false));
    const float r = dims.radius;
    const float h = 2 * (dims.halfSegment + dims.radius);
    const float skin = std::max(0.001f, skinWidth);
    const float walkableCos = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - 1e-4f;
    auto walkable = [&](Vec3 n) { return glm::dot(n, kUp) >= walkableCos; };

    const Vec3 offset = shapePoseFrom(pose, center, true).position - start;
    Vec3 c = start + offset;
    const auto finish = [&](const MoveResult& result) {
        o.setPosition(result.end - offset);
        grounded_ = result.grounded;
        flags_ = result.flags;
        velocity_ = dt > 0 ? (o.position() - start) / dt : Vec3(0);
        return flags_;
    };
    // The first overlap test below takes in the world's transform changes exactly when these hold; reading the
    // revision does the same, so the world is synced as often as without the shortcut.
    const bool queriesRun = finite(c) && r > 0 && std::isfinite(h);
    const MoveInputs inputs{pose, center, motion, radius, height, skinWidth, slopeLimit, stepOffset, grounded_};
    const std::uint64_t revision = queriesRun ? physics->queryRevision() : 0;
    if (queriesRun && lastMove_ && lastMove_->physics == physics && sameInputs(lastMove_->inputs, inputs) &&
        physics->queriesUnchangedSince(lastMove_->revision, lastMove_->reach, &o)) {
        lastMove_->revision = revision;  // what its sweeps would see is still as it was: look only further on
        return finish(lastMove_->result);
    }
    lastMove_.reset();

    CapsuleMover mover(*physics, o, r, h, skin);
    mover.depenetrate(c);

    const Vec3 horizontal(motion.x, 0, motion.z);
    const float rise = std::max(0.0f, motion.y);
    const float fall = std::max(0.0f, -motion.y);
    const bool wasGrounded = grounded_;

    // Up (a step, then a jump), across with sliding, then down to the ground.
    auto attempt = [&](Vec3 from, bool stepUp, Vec3& end, CollisionFlags& flags, bool& grounded, float& groundY) {
        Vec3 p = from;
        flags = CollisionFlags::None;
        grounded = false;
        groundY = -INFINITY;
        float raised = 0;
        if (stepUp) {
            const float before = p.y;
            mover.sweep(p, kUp * std::max(0.0f, stepOffset));
            raised = p.y - before;
        }
        if (rise > 0 && mover.sweep(p, kUp * rise).hit) flags = flags | CollisionFlags::Above;

        Vec3 remaining = horizontal;
        for (int i = 0; i < kSlideIterations && glm::length(remaining) > kMinMove; ++i) {
            const Vec3 before = p;
            const CapsuleMover::Result hit = mover.sweep(p, remaining);
            if (!hit.hit) break;
            remaining -= p - before;
            if (walkable(hit.normal)) {
                remaining = projectOnPlane(remaining, hit.normal);  // up a ramp
            } else {
                flags = flags | CollisionFlags::Sides;
                Vec3 wall(hit.normal.x, 0, hit.normal.z);
                if (glm::length(wall) < 1e-4f) break;
                wall = glm::normalize(wall);
                remaining = projectOnPlane(Vec3(remaining.x, 0, remaining.z), wall);
                if (glm::dot(remaining, horizontal) <= 0) break;  // no sliding back
            }
        }

        // Down: undo the step, fall as asked, and look a little further for ground to stand on.
        const float down = raised + fall;
        const float probe = down + (motion.y <= 0 ? std::max(wasGrounded ? stepOffset : 0.0f, 2 * skin) : 0.0f);
        if (probe > kMinMove) {
            ShapeCastHit hit;
            QueryFilter filter;
            filter.ignoreAttachedTo = &o;
            if (physics->capsuleCast(p, r, h, -kUp, probe + skin, hit, filter)) {
                const float travel = std::clamp(hit.distance - skin, 0.0f, probe);
                if (walkable(hit.normal) || walkable(surfaceBelow(*physics, hit, p, filter))) {
                    p.y -= travel;
                    grounded = true;
                    groundY = hit.point.y;
                    flags = flags | CollisionFlags::Below;
                } else {
                    // Steep ground: slide down along it for the rest of the fall.
                    const float t = std::min(travel, down);
                    p.y -= t;
                    flags = flags | CollisionFlags::Below;
                    Vec3 slide = projectOnPlane(Vec3(0, -(down - t), 0), hit.normal);
                    for (int i = 0; i < 2 && glm::length(slide) > kMinMove; ++i) {
                        const Vec3 before = p;
                        const CapsuleMover::Result again = mover.sweep(p, slide);
                        if (!again.hit) break;
                        slide = projectOnPlane(slide - (p - before), again.normal);
                    }
                }
            } else {
                p.y -= down;
            }
        }
        end = p;
    };

    const bool tryStep = wasGrounded && stepOffset > 0 && glm::length(horizontal) > kMinMove;
    Vec3 end;
    CollisionFlags flags;
    bool grounded;
    float groundY;
    attempt(c, tryStep, end, flags, grounded, groundY);
    // A step is taken only onto ground at most stepOffset above the feet; ending higher on ground too steep to
    // walk would let the capsule climb any slope. Otherwise walk flat.
    const float feet = c.y - h * 0.5f;
    const bool tooHigh = grounded && groundY - feet > stepOffset + 1e-3f;
    const bool climbedSteep = !grounded && end.y > c.y + 1e-4f;
    if (tryStep && (tooHigh || climbedSteep)) attempt(c, false, end, flags, grounded, groundY);

    const MoveResult result{end, flags, grounded};
    if (queriesRun) lastMove_ = RememberedMove{inputs, result, physics, revision, batch.box()};
    return finish(result);
}

bool CharacterController::sameInputs(const MoveInputs& a, const MoveInputs& b) {
    // Bit for bit: -0 and 0, or two NaNs, are told apart as the sweeps would see them.
    const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return same(a.pose.position, b.pose.position) && same(a.pose.rotation, b.pose.rotation) &&
           same(a.pose.scale, b.pose.scale) && same(a.center, b.center) && same(a.motion, b.motion) &&
           same(a.radius, b.radius) && same(a.height, b.height) && same(a.skinWidth, b.skinWidth) &&
           same(a.slopeLimit, b.slopeLimit) && same(a.stepOffset, b.stepOffset) && a.wasGrounded == b.wasGrounded;
}

bool CharacterController::simpleMove(Vec3 speed) {
    const float dt = world().deltaTime();
    const PhysicsSystem* physics = world().system<PhysicsSystem>();
    const float g = physics ? physics->gravity().y : -9.81f;
    if (grounded_)
        fallSpeed_ = 0;
    else
        fallSpeed_ += g * dt;
    move(Vec3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    if (grounded_) fallSpeed_ = 0;
    return grounded_;
}

void CharacterController::reflect(ClassBuilder<CharacterController>& c) {
    c.inherits<Collider>()
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("skinWidth", &CharacterController::skinWidth);
}

}  // namespace mg
