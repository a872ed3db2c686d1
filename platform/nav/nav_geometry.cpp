/*
 * Turns colliders into a flat triangle soup for navigation and computes their world bounds.
 * appendColliderGeometry() picks a route by shape: boxes and meshes contribute their own
 * triangles, while spheres and capsules are replaced by their axis-aligned bounding box. Each
 * route ends in addTriangle(), which fills the vertex and index arrays together. Winding is
 * settled before that point, since addTriangle() stores corners in the order given.
 */
#include "platform/nav/nav_geometry.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace mg {

namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Not normalised: the callers here use only the sign of a component or dot product, so length is
// irrelevant.
Vec3 normalOf(Vec3 a, Vec3 b, Vec3 c) { return glm::cross(b - a, c - a); }

// Corner i of a unit box: bit 0 -> x, bit 1 -> y, bit 2 -> z.
Vec3 unitCorner(int i) { return Vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f); }

// Each row walks around its face's edge, so splitting it as 0-1-2 and 0-2-3 gives two triangles
// that cover the face without overlap.
constexpr std::array<std::array<int, 4>, 6> kBoxFaces = {{
    {0, 2, 6, 4},  // -x
    {1, 5, 7, 3},  // +x
    {0, 4, 5, 1},  // -y
    {2, 3, 7, 6},  // +y
    {0, 1, 3, 2},  // -z
    {4, 6, 7, 5},  // +z
}};

void include(Aabb& box, Vec3 p) {
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
}

// Inverted infinities make the first include() set both min and max to that point. A box that
// never receives a point stays inverted, so callers must handle the empty case.
Aabb emptyAabb() {
    const float inf = std::numeric_limits<float>::infinity();
    return {Vec3(inf), Vec3(-inf)};
}

float largestAxis(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

}  // namespace

int NavGeometry::addVertex(Vec3 v) {
    vertices_.push_back(v.x);
    vertices_.push_back(v.y);
    vertices_.push_back(v.z);
    // Three floats make one vertex: after the first push the size is 3 and the index is 3 / 3 - 1
    // = 0.
    return static_cast<int>(vertices_.size() / 3 - 1);
}

void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
    // All three corners are checked before any is stored, so a rejected triangle leaves no stray
    // vertices or partial index triple.
    if (!finite(a) || !finite(b) || !finite(c)) return;
    indices_.push_back(addVertex(a));
    indices_.push_back(addVertex(b));
    indices_.push_back(addVertex(c));
}

void NavGeometry::addTriangles(const std::vector<Vec3>& v) {
    // Writing i + 2 < size drops an incomplete last triangle and, unlike size - 2, cannot wrap
    // around for an empty list.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) addTriangle(v[i], v[i + 1], v[i + 2]);
}

void NavGeometry::addTwoSidedTriangles(const Pose& pose, const std::vector<Vec3>& local) {
    for (std::size_t i = 0; i + 2 < local.size(); i += 3) {
        const Vec3 a = transformPoint(pose, local[i]);
        Vec3 b = transformPoint(pose, local[i + 1]);
        Vec3 c = transformPoint(pose, local[i + 2]);
        // Turns downward-facing triangles over so that either side of a mesh surface counts as
        // upward. This runs after the pose is applied, because rotation or mirroring can change
        // which way is up; vertical triangles keep their order.
        if (normalOf(a, b, c).y < 0) std::swap(b, c);
        addTriangle(a, b, c);
    }
}

void NavGeometry::addBox(const Pose& pose, Vec3 center, Vec3 size) { addTriangles(boxTriangles(pose, center, size)); }

void NavGeometry::addAabb(const Aabb& box) {
    Pose pose;
    pose.position = (box.min + box.max) * 0.5f;
    addBox(pose, Vec3(0), box.max - box.min);
}

Aabb NavGeometry::bounds() const {
    if (vertices_.empty()) return {};
    Aabb box = emptyAabb();
    for (std::size_t i = 0; i + 2 < vertices_.size(); i += 3)
        include(box, Vec3(vertices_[i], vertices_[i + 1], vertices_[i + 2]));
    return box;
}

std::vector<Vec3> boxTriangles(const Pose& pose, Vec3 center, Vec3 size) {
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) corners[i] = transformPoint(pose, center + unitCorner(i) * size);
    const Vec3 middle = transformPoint(pose, center);
    std::vector<Vec3> out;
    out.reserve(36);
    for (const auto& f : kBoxFaces) {
        for (const auto& tri : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
            const Vec3 a = corners[tri[0]];
            Vec3 b = corners[tri[1]];
            Vec3 c = corners[tri[2]];
            // Mirrored scales flip the winding; keep every face pointing away from the box centre.
            if (glm::dot(normalOf(a, b, c), (a + b + c) / 3.0f - middle) < 0) std::swap(b, c);
            out.push_back(a);
            out.push_back(b);
            out.push_back(c);
        }
    }
    return out;
}

bool isNavigationGeometry(const Collider& c) { return c.isStatic && !c.isTrigger && c.isActiveAndEnabled(); }

Aabb colliderWorldBounds(const Collider& c) {
    const Pose pose = c.gameObject().worldPose();
    Aabb box = emptyAabb();
    switch (c.shape) {
        case ColliderShape::Box:
            for (int i = 0; i < 8; ++i) include(box, transformPoint(pose, c.center + unitCorner(i) * c.size));
            break;
        case ColliderShape::Mesh:
            for (Vec3 v : c.meshVertices) include(box, transformPoint(pose, v));
            // Without this an empty mesh would return the inverted infinite box; it becomes a
            // single point at the object's position.
            if (c.meshVertices.empty()) include(box, pose.position);
            break;
        case ColliderShape::Sphere: {
            const Vec3 mid = transformPoint(pose, c.center);
            // A sphere stays a sphere under uneven scale: scale (1, 3, 2) with radius 0.5 gives
            // 1.5 on every axis.
            const float r = std::fabs(c.radius) * largestAxis(pose.scale);
            include(box, mid - Vec3(r));
            include(box, mid + Vec3(r));
            break;
        }
        case ColliderShape::Capsule: {
            // Height is the full length along local Y, caps included; the radius scales with the larger of X
            // and Z, the height with Y (as the physics shapes do).
            const float r = std::fabs(c.radius) * std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.z));
            // Half the distance between the cap centres: height 2 and radius 0.5 at scale 1 give 1
            // - 0.5 = 0.5. A capsule shorter than its diameter stops at 0 and is bounded as a
            // sphere.
            const float half = std::max(0.0f, std::fabs(c.height * pose.scale.y) * 0.5f - r);
            // An upright capsule keeps its axis on world Y, yet its centre offset below still
            // turns with the object.
            const Quat turn = c.keepsUpright() ? identityRotation() : pose.rotation;
            const Vec3 mid = pose.position + pose.rotation * (pose.scale * c.center);
            // The capsule is bounded by the spheres at its two ends, which also enclose everything
            // between them.
            for (float side : {-half, half}) {
                const Vec3 end = mid + turn * Vec3(0, side, 0);
                include(box, end - Vec3(r));
                include(box, end + Vec3(r));
            }
            break;
        }
    }
    return box;
}

void appendColliderGeometry(const Collider& c, NavGeometry& out) {
    switch (c.shape) {
        case ColliderShape::Box:
            out.addBox(c.gameObject().worldPose(), c.center, c.size);
            break;
        case ColliderShape::Mesh:
            if (c.meshVertices.size() % 3 != 0)
                c.log().warning(c.describe() + ": mesh has " + std::to_string(c.meshVertices.size()) +
                                " vertices, not three per triangle; the incomplete last triangle is left out of the "
                                "navigation mesh");
            out.addTwoSidedTriangles(c.gameObject().worldPose(), c.meshVertices);
            break;
        case ColliderShape::Sphere:
        case ColliderShape::Capsule:
            // The box encloses the rounded shape, so the navigation surface gets a flat top and
            // square corners that reach beyond the collider itself.
            out.addAabb(colliderWorldBounds(c));
            break;
    }
}

}  // namespace mg
