/*
 * Turns a collider's fields and its object's scale into a Bullet shape, and answers point and ray
 * questions about boxes, spheres and capsules without Bullet. shapeKeyOf gathers what the shape
 * depends on, dimensionsOf applies the scale, and buildShape stores key, dimensions and mesh
 * vertices beside the Bullet object, so that a caller can later tell whether the shape is out of
 * date. shapeContains and rayShape work from the stored key and dimensions in the shape's own
 * frame. The pose functions at the end place a shape on its object and detect movement.
 */
#include "platform/physics/collider_shape.h"

#include "platform/physics/bullet_convert.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace mg {

namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vec3 absolute(Vec3 v) { return Vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }
constexpr float kDefaultMargin = 0.04f;

}  // namespace

BuiltShape::BuiltShape() = default;
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
BuiltShape& BuiltShape::operator=(BuiltShape&&) noexcept = default;
// Members would otherwise be destroyed in reverse order of declaration, the triangle storage
// before the shape that points into it.
BuiltShape::~BuiltShape() {
    shape.reset();  // the mesh shape refers to the triangle storage
    mesh.reset();
}

// `inflate` stays 0 here; the caller sets it for characters. convexMesh is recorded for meshes
// alone, so a box keeps an equal key when its body turns from kinematic to dynamic.
ShapeKey shapeKeyOf(const Collider& collider, Vec3 scale, bool forceCapsule, bool convexMesh) {
    ShapeKey k;
    k.shape = forceCapsule ? ColliderShape::Capsule : collider.shape;
    k.size = collider.size;
    k.radius = collider.radius;
    k.height = collider.height;
    k.scale = scale;
    k.convexMesh = convexMesh && k.shape == ColliderShape::Mesh;
    return k;
}

ShapeDimensions dimensionsOf(const ShapeKey& key) {
    const Vec3 s = absolute(key.scale);
    ShapeDimensions d;
    switch (key.shape) {
        case ColliderShape::Box: d.halfExtents = absolute(key.size) * s * 0.5f; break;
        case ColliderShape::Sphere: d.radius = std::fabs(key.radius) * std::max({s.x, s.y, s.z}); break;
        case ColliderShape::Capsule: {
            d.radius = std::fabs(key.radius) * std::max(s.x, s.z);
            // The total height is never less than the diameter: radius 0.5 and height 2 give a
            // half segment of 0.5, while height 0.6 is raised to 1 and gives 0, a sphere. The
            // inflation comes after this, so it thickens the capsule all round without moving the
            // cap centres.
            const float total = std::max(std::fabs(key.height) * s.y, 2 * d.radius);
            d.halfSegment = total * 0.5f - d.radius;
            d.radius += std::max(0.0f, key.inflate);
            break;
        }
        case ColliderShape::Mesh: break;
    }
    return d;
}

BuiltShape buildShape(const ShapeKey& key, const std::vector<Vec3>& meshVertices, std::string& problem) {
    BuiltShape out;
    out.key = key;
    out.dims = dimensionsOf(key);
    // Every field is checked whatever the shape is, so a box with a NaN radius is refused too.
    const bool dimsFinite = finite(key.size) && std::isfinite(key.radius) && std::isfinite(key.height) &&
                            finite(key.scale);
    if (!dimsFinite) {
        problem = "collider dimensions or object scale are not finite numbers; it touches nothing";
        out.dims = {};
        out.shape = std::make_unique<btEmptyShape>();
        return out;
    }
    switch (key.shape) {
        case ColliderShape::Box: {
            auto box = std::make_unique<btBoxShape>(toBt(out.dims.halfExtents));
            const Vec3 h = out.dims.halfExtents;
            // The margin must stay below the half extents of a thin box: a half thickness of 0.02
            // gives 0.01 instead of 0.04.
            box->setMargin(std::min(kDefaultMargin, 0.5f * std::min({h.x, h.y, h.z})));
            out.shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere: out.shape = std::make_unique<btSphereShape>(out.dims.radius); break;
        case ColliderShape::Capsule:
            out.shape = std::make_unique<btCapsuleShape>(out.dims.radius, 2 * out.dims.halfSegment);
            break;
        case ColliderShape::Mesh: {
            // Kept so that the next sync can compare it with the collider's list and rebuild after
            // an edit.
            out.meshVertices = meshVertices;
            const Vec3 s = key.scale;
            std::size_t usable = meshVertices.size() - meshVertices.size() % 3;
            if (usable != meshVertices.size())
                problem = "mesh has " + std::to_string(meshVertices.size()) +
                          " vertices, not a multiple of three; the last " +
                          std::to_string(meshVertices.size() - usable) + " are left out";
            // Setting `usable` to 0 also ends the loop, so the first bad vertex is the one
            // reported, in place of a message about the count.
            for (std::size_t i = 0; i < usable; ++i)
                if (!finite(meshVertices[i])) {
                    problem = "mesh vertex " + std::to_string(i) + " is not finite; the mesh touches nothing";
                    usable = 0;
                }
            if (usable == 0) {
                out.shape = std::make_unique<btEmptyShape>();
                break;
            }
            if (key.convexMesh) {
                auto hull = std::make_unique<btConvexHullShape>();
                // `false` puts off the bounds update, which is then done once for all points.
                for (std::size_t i = 0; i < usable; ++i) hull->addPoint(toBt(meshVertices[i] * s), false);
                hull->recalcLocalAabb();
                out.shape = std::move(hull);
            } else {
                // The Bullet shape keeps a pointer to this storage, so both live in the same
                // BuiltShape. The scale is baked into the vertices with its sign, so a negative
                // scale mirrors the mesh.
                out.mesh = std::make_unique<btTriangleMesh>();
                for (std::size_t i = 0; i < usable; i += 3)
                    out.mesh->addTriangle(toBt(meshVertices[i] * s), toBt(meshVertices[i + 1] * s),
                                          toBt(meshVertices[i + 2] * s));
                out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
            }
            break;
        }
    }
    return out;
}

bool shapeContains(const BuiltShape& shape, Vec3 p) {
    const ShapeDimensions& d = shape.dims;
    switch (shape.key.shape) {
        case ColliderShape::Box:
            return std::fabs(p.x) <= d.halfExtents.x && std::fabs(p.y) <= d.halfExtents.y &&
                   std::fabs(p.z) <= d.halfExtents.z;
        case ColliderShape::Sphere: return glm::dot(p, p) <= d.radius * d.radius;
        case ColliderShape::Capsule: {
            // The nearest point of the capsule's axis segment; the point is inside when it lies
            // within the radius of it.
            const Vec3 onSegment(0, std::clamp(p.y, -d.halfSegment, d.halfSegment), 0);
            const Vec3 off = p - onSegment;
            return glm::dot(off, off) <= d.radius * d.radius;
        }
        case ColliderShape::Mesh: return false;
    }
    return false;
}

bool hasExactRay(const BuiltShape& shape) {
    return shape.shape && shape.shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE && shape.key.shape != ColliderShape::Mesh;
}

namespace {

// Nearest t >= 0 with |o + t d - c| = r (d of unit length).
std::optional<float> raySphere(Vec3 o, Vec3 d, Vec3 c, float r) {
    const Vec3 m = o - c;
    const float b = glm::dot(m, d);
    const float q = glm::dot(m, m) - r * r;
    if (q > 0 && b > 0) return std::nullopt;  // outside and pointing away
    // Solves t² + 2bt + q = 0. From (0, 0, -5) along +Z at a unit sphere in the origin, b = -5 and
    // q = 24, so disc = 1 and t = 4. A negative t means that the ray starts inside.
    const float disc = b * b - q;
    if (disc < 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    return t < 0 ? std::nullopt : std::optional<float>(t);
}

// Clips the ray against the three pairs of faces; it hits when the latest entry comes before the
// earliest exit. From x = -3 along +X at a half extent of 1, enter is 2, leave is 4 and the normal
// is -X.
std::optional<ShapeRayHit> rayBox(Vec3 o, Vec3 d, Vec3 half) {
    float enter = -INFINITY, leave = INFINITY;
    Vec3 normal(0);
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            if (std::fabs(o[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        float t0 = (-half[axis] - o[axis]) / d[axis];
        float t1 = (half[axis] - o[axis]) / d[axis];
        float side = -1;  // entering through the face on the negative side
        if (t0 > t1) {
            std::swap(t0, t1);
            side = 1;
        }
        if (t0 > enter) {
            enter = t0;
            normal = Vec3(0);
            normal[axis] = side;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    if (enter < 0) return std::nullopt;
    return ShapeRayHit{enter, normal};
}

std::optional<ShapeRayHit> rayCapsule(Vec3 o, Vec3 d, float r, float hs) {
    std::optional<ShapeRayHit> best;
    const float a = d.x * d.x + d.z * d.z;
    // A ray parallel to the axis cannot enter through the side and would divide by zero; the caps
    // alone decide then.
    if (a > 1e-12f) {
        const float b = o.x * d.x + o.z * d.z;
        const float c = o.x * o.x + o.z * o.z - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0) {
            const float t = (-b - std::sqrt(disc)) / a;
            const float y = o.y + t * d.y;
            // The side counts just between the cap centres; beyond them the cylinder is not part
            // of the capsule.
            if (t >= 0 && std::fabs(y) <= hs) best = ShapeRayHit{t, glm::normalize(Vec3(o.x + t * d.x, 0, o.z + t * d.z))};
        }
    }
    for (float cy : {hs, -hs}) {
        const Vec3 cap(0, cy, 0);
        if (auto t = raySphere(o, d, cap, r))
            if (!best || *t < best->distance) best = ShapeRayHit{*t, glm::normalize(o + *t * d - cap)};
    }
    return best;
}

}  // namespace

std::optional<ShapeRayHit> rayShape(const BuiltShape& shape, Vec3 origin, Vec3 direction, float maxDistance) {
    std::optional<ShapeRayHit> hit;
    switch (shape.key.shape) {
        case ColliderShape::Box: hit = rayBox(origin, direction, shape.dims.halfExtents); break;
        case ColliderShape::Sphere:
            if (auto t = raySphere(origin, direction, Vec3(0), shape.dims.radius))
                hit = ShapeRayHit{*t, glm::normalize(origin + *t * direction)};
            break;
        case ColliderShape::Capsule: hit = rayCapsule(origin, direction, shape.dims.radius, shape.dims.halfSegment); break;
        case ColliderShape::Mesh: break;
    }
    if (hit && hit->distance > maxDistance) return std::nullopt;
    // Normalizing a zero vector gives NaN, and the negated comparison catches that as well as a
    // zero normal.
    if (hit && !(glm::dot(hit->normal, hit->normal) > 0.5f)) hit->normal = -direction;  // a zero-size shape
    return hit;
}

Pose shapePoseFrom(const Pose& object, Vec3 center, bool upright) {
    Pose p;
    // `upright` drops the shape's rotation but not that of the offset: a tilted object still
    // carries its centre around with it.
    p.position = object.position + object.rotation * (object.scale * center);
    p.rotation = upright ? glm::identity<Quat>() : object.rotation;
    p.scale = object.scale;
    return p;
}

// Exact on purpose of the sync: the smallest move counts as a change, and so does the same
// rotation with its sign flipped.
bool samePose(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

}  // namespace mg
