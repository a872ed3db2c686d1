#pragma once
// Colliders: the shapes of the physics world, solid or trigger volumes. Moving an object's transform moves its
// collider. The physics system (physics_system.h) owns the Bullet objects behind them.
#include "platform/core/component.h"

namespace mg {

enum class ColliderShape { Box = 0, Sphere = 1, Capsule = 2, Mesh = 3 };

class Collider : public Component {
public:
    ColliderShape shape = ColliderShape::Box;
    Vec3 center{0, 0, 0};  // local offset
    Vec3 size{1, 1, 1};    // box extents (full size), local units
    float radius = 0.5f;   // sphere and capsule
    float height = 2.0f;   // capsule, along local Y
    bool isTrigger = false;
    // Static level geometry (never moves): also feeds the navigation mesh.
    bool isStatic = false;
    // Mesh shape: triangle list in local space (x, y, z per vertex, three vertices per triangle).
    std::vector<Vec3> meshVertices;

    // World-space axis-aligned bounds of the shape.
    struct Bounds {
        Vec3 min, max;
    };
    Bounds worldBounds() const;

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
    Vec3 normal{};
    float relativeSpeed = 0;
};

}  // namespace mg
