#pragma once
// PhysicsSystem: the world's physics, on one Bullet dynamics world. Install it once per World with
// installPhysics(world); colliders and rigidbodies then register themselves while they are active and enabled.
//
// One physics step (fixedStep, after the fixedUpdate calls of that step):
//   1. transforms -> Bullet: every collider takes its object's current pose (a moved static or kinematic collider
//      moves; a position written on a dynamic body teleports it, keeping its velocity);
//   2. velocities, forces, gravity and drag of dynamic bodies (rigidbody.h), then one Bullet step of exactly dt;
//   3. Bullet -> transforms for dynamic bodies;
//   4. trigger and collision enter / stay / exit, delivered to every component of both objects (rules in
//      docs/physics.md), in the order of the pair's collider serials.
// No step runs at time scale 0 (the World does not call fixedStep then), so no event is delivered while paused.
#include "platform/core/world.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;

namespace mg {

class Collider;
class Rigidbody;

struct DebugLine {
    Vec3 from{}, to{};
    Color color{1, 1, 1, 1};
};

// What a shape query considers.
struct QueryFilter {
    LayerMask mask = LayerMask::all();
    QueryTriggers triggers = QueryTriggers::Ignore;
    // Colliders attached to this object's body or character (the object itself and its non-body children) are
    // skipped; null skips nothing.
    const GameObject* ignoreAttachedTo = nullptr;
};

struct ShapeCastHit {
    Ref<Collider> collider;
    float distance = 0;  // how far the shape travelled before touching
    Vec3 point{};
    Vec3 normal{};       // surface normal of what was hit, facing the moving shape
};

struct Penetration {
    Ref<Collider> collider;
    Vec3 direction{};  // unit direction that pushes the query shape out
    float depth = 0;
};

class PhysicsSystem : public WorldSystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    World& world() const { return world_; }
    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);  // not finite: refused with a log line

    // ---- queries (they first take in transform changes made since the last step) ----
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, const QueryFilter& filter = {});
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter = {});
    // Sweeps an upright capsule (total height, including caps) from `center` along `direction`.
    bool capsuleCast(Vec3 center, float radius, float height, Vec3 direction, float maxDistance, ShapeCastHit& hit,
                     const QueryFilter& filter = {});
    // Solid colliders (or triggers, per filter) that an upright capsule at `center` overlaps.
    std::vector<Penetration> capsuleOverlaps(Vec3 center, float radius, float height, const QueryFilter& filter = {});
    // Pushes every collider's current transform to Bullet now.
    void syncTransforms();
    // A box of world space, as the queries of a batch looked into it.
    struct QueryBox {
        Vec3 min{INFINITY}, max{-INFINITY};
        bool empty() const { return !(min.x <= max.x); }
        void add(Vec3 lo, Vec3 hi) {
            min = glm::min(min, lo);
            max = glm::max(max, hi);
        }
    };
    // Takes in transform changes as a query does, then names the present state of what queries see; numbers are
    // never reused, even by another physics system.
    std::uint64_t queryRevision();
    // Whether every query made inside `box` gives now, bit for bit, the answer it gave at `revision`: nothing was
    // built, moved, removed or put on another layer there since, and Bullet's broadphase meets the shapes there
    // in the same order (it reorders its tree of moving proxies at each step, and for a while after proxies came
    // to rest the tree of resting ones too). Colliders attached to `ignoring` (see QueryFilter) do not count.
    // Call it right after queryRevision(), which takes in the transform changes.
    bool queriesUnchangedSince(std::uint64_t revision, const QueryBox& box, const GameObject* ignoring) const;
    // Inside a batch only the first query takes in transform changes: for a caller that makes several queries
    // while nothing else moves (the character controller's sweeps). The batch also keeps the box its queries
    // looked into.
    class QueryBatch {
    public:
        explicit QueryBatch(PhysicsSystem& physics) : physics_(physics) {
            if (physics_.batchDepth_++ == 0) physics_.batchBox_ = QueryBox();
        }
        ~QueryBatch() {
            if (--physics_.batchDepth_ == 0) physics_.batchSynced_ = false;
        }
        QueryBatch(const QueryBatch&) = delete;
        QueryBatch& operator=(const QueryBatch&) = delete;
        const QueryBox& box() const { return physics_.batchBox_; }

    private:
        PhysicsSystem& physics_;
    };

    // ---- diagnostic lines, drawn by game code, kept until the next frame begins ----
    void drawLine(Vec3 from, Vec3 to, Color color);
    void drawRay(Vec3 from, Vec3 direction, Color color) { drawLine(from, from + direction, color); }
    const std::vector<DebugLine>& debugLines() const { return debugLines_; }

    // ---- registration, called by the components ----
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);

    // ---- inspection ----
    std::size_t colliderCount() const;  // registered colliders
    // Every registered collider (those of active objects, enabled), in registration order.
    void forEachCollider(const std::function<void(const Collider&)>& visit) const;
    std::int64_t stepCount() const { return steps_; }
    // Ray and shape queries answered so far (refused ones included).
    std::int64_t queryCount() const { return queries_; }
    // For engine packages that extend the simulation (actions, constraints). Bodies are owned by this system.
    btDiscreteDynamicsWorld& bulletWorld();

    // ---- WorldSystem ----
    void beginFrame() override;
    void fixedStep(float dt) override;
    void onComponentDestroyed(Component& component) override;

    struct Impl;

private:
    void prepareQuery();

    World& world_;
    Vec3 gravity_{0, -9.81f, 0};
    void lookedInto(Vec3 lo, Vec3 hi);

    int batchDepth_ = 0;
    bool batchSynced_ = false;
    QueryBox batchBox_;
    std::vector<DebugLine> debugLines_;
    std::int64_t steps_ = 0;
    std::int64_t queries_ = 0;
    std::unique_ptr<Impl> impl_;
};

// Adds the physics system to `world` (or returns the one already there) and registers the colliders and
// rigidbodies that are already active.
PhysicsSystem& installPhysics(World& world);

// Diagnostic line helpers for game code; nothing happens in a world without physics.
void drawDebugLine(World& world, Vec3 from, Vec3 to, Color color);
void drawDebugRay(World& world, Vec3 from, Vec3 direction, Color color);

}  // namespace mg
