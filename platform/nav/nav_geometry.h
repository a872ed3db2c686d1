#pragma once
// The triangle soup the navigation mesh is built from: the static colliders of the active level turned into
// world-space triangles, plus any triangles added from code.
#include "platform/math/pose.h"
#include "platform/math/types.h"

#include <cstddef>
#include <vector>

namespace mg {

class Collider;

struct Aabb {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
};

class NavGeometry {
public:
    // A triangle with a non-finite corner is dropped.
    void addTriangle(Vec3 a, Vec3 b, Vec3 c);
    // Three vertices per triangle in world space; a trailing incomplete triangle is ignored.
    void addTriangles(const std::vector<Vec3>& vertices);
    // Local triangles placed by `pose`. Each one is turned to face up, so that authored meshes count from
    // either side whatever their winding.
    void addTwoSidedTriangles(const Pose& pose, const std::vector<Vec3>& localVertices);
    // A box of full size `size` around local point `center`, placed by `pose` (scale, rotation, position).
    void addBox(const Pose& pose, Vec3 center, Vec3 size);
    void addAabb(const Aabb& box);

    const std::vector<float>& vertices() const { return vertices_; }  // x, y, z per vertex
    const std::vector<int>& indices() const { return indices_; }      // three per triangle
    std::size_t triangleCount() const { return indices_.size() / 3; }
    bool empty() const { return indices_.empty(); }
    Aabb bounds() const;

private:
    int addVertex(Vec3 v);
    std::vector<float> vertices_;
    std::vector<int> indices_;
};

// The 12 triangles of a box (outward facing), three world-space vertices each.
std::vector<Vec3> boxTriangles(const Pose& pose, Vec3 center, Vec3 size);

// A collider feeds the navigation mesh while it is static, solid (not a trigger) and active and enabled.
bool isNavigationGeometry(const Collider& collider);
// World bounds of the collider's shape, from its fields and its object's world pose.
Aabb colliderWorldBounds(const Collider& collider);
// Boxes and meshes as their triangles; spheres and capsules as their world bounding boxes.
void appendColliderGeometry(const Collider& collider, NavGeometry& out);

}  // namespace mg
