#pragma once
// Colliders: the shapes of the physics world, solid or trigger volumes. Moving an object's transform moves its
// collider. The physics system (physics_system.h) owns the Bullet objects behind them.
//
// A collider takes its object's world pose and scale: the shape sits at `center` (local units) and is scaled by
// the object's lossy scale (box per axis; sphere by the largest axis; capsule radius by the larger of X and Z,
// height by Y). Which pairs of colliders report trigger and collision events is described in docs/physics.md.
#include "platform/core/component.h"

namespace mg {

class Rigidbody;

enum class ColliderShape { Box = 0, Sphere = 1, Capsule = 2, Mesh = 3 };
MG_ENUM_NAMES(ColliderShape,
              {"Box", ColliderShape::Box}, {"Sphere", ColliderShape::Sphere}, {"Capsule", ColliderShape::Capsule},
              {"Mesh", ColliderShape::Mesh});

class Collider : public Component {
public:
    ColliderShape shape = ColliderShape::Box;
    Vec3 center{0, 0, 0};  // local offset
    Vec3 size{1, 1, 1};    // box extents (full size), local units
    float radius = 0.5f;   // sphere and capsule
    float height = 2.0f;   // capsule, along local Y, including both caps
    bool isTrigger = false;
    // Static level geometry (never moves): also feeds the navigation mesh.
    bool isStatic = false;
    // Mesh shape: triangle list in local space (x, y, z per vertex, three vertices per triangle). On a dynamic
    // rigidbody a mesh collides as the convex hull of its vertices.
    std::vector<Vec3> meshVertices;

    // World-space axis-aligned bounds of the shape.
    struct Bounds {
        Vec3 min, max;
    };
    Bounds worldBounds() const;

    // The world pose of the shape: position at `center`, the object's rotation (or none for upright shapes).
    Pose shapePose() const;
    // The enabled Rigidbody on this object or its nearest ancestor that has one.
    Rigidbody* attachedRigidbody() const;
    // True for shapes that stay upright whatever the object's rotation (the character capsule).
    virtual bool keepsUpright() const { return false; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void reflect(ClassBuilder<Collider>& c);
};

// What a solid contact reports to both sides.
struct Collision {
    Ref<Collider> collider;      // the other side's collider
    Ref<GameObject> gameObject;  // the other side's object
    Vec3 point{};
    Vec3 normal{};               // pushes the receiving side away from the other
    float relativeSpeed = 0;     // speed of the two sides relative to each other at the start of the step
};

}  // namespace mg
