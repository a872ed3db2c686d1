#pragma once
// The Bullet shape of a collider at a given object scale (internal to the physics module).
#include "platform/math/pose.h"
#include "platform/physics/collider.h"

#include <memory>
#include <optional>
#include <vector>

class btCollisionShape;
class btTriangleMesh;

namespace mg {

// What a built shape depends on. Two equal keys (plus equal mesh vertices) give the same shape.
struct ShapeKey {
    ColliderShape shape = ColliderShape::Box;
    Vec3 size{};
    float radius = 0;
    float height = 0;
    Vec3 scale{};
    bool convexMesh = false;
    float inflate = 0;  // added to a capsule's radius (the character's skin)
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

ShapeKey shapeKeyOf(const Collider& collider, Vec3 scale, bool forceCapsule, bool convexMesh);

// World-unit dimensions of a shape (scale applied).
struct ShapeDimensions {
    Vec3 halfExtents{};    // box
    float radius = 0;      // sphere, capsule
    float halfSegment = 0; // capsule: half the distance between the cap centres
};
ShapeDimensions dimensionsOf(const ShapeKey& key);

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;  // triangle storage of a concave mesh shape
    ShapeKey key;
    ShapeDimensions dims;
    std::vector<Vec3> meshVertices;  // the collider's local vertices the shape was built from
    BuiltShape();
    BuiltShape(BuiltShape&&) noexcept;
    BuiltShape& operator=(BuiltShape&&) noexcept;
    ~BuiltShape();
};

// Builds the shape; bad dimensions (not finite) or a vertex count that is not a multiple of three are reported
// through `problem` and give a shape that touches nothing or the usable triangles.
BuiltShape buildShape(const ShapeKey& key, const std::vector<Vec3>& meshVertices, std::string& problem);

// Whether a point given in the shape's own frame lies inside a box, sphere or capsule (meshes contain nothing).
bool shapeContains(const BuiltShape& shape, Vec3 localPoint);

// Exact first hit of a ray on a box, sphere or capsule, in the shape's own frame (`direction` of unit length).
struct ShapeRayHit {
    float distance = 0;
    Vec3 normal{};
};
bool hasExactRay(const BuiltShape& shape);
std::optional<ShapeRayHit> rayShape(const BuiltShape& shape, Vec3 origin, Vec3 direction, float maxDistance);

// The world pose of a shape on an object: at the scaled, rotated `center`; upright shapes keep no rotation.
Pose shapePoseFrom(const Pose& object, Vec3 center, bool upright);

bool samePose(const Pose& a, const Pose& b);

}  // namespace mg
