/*
 * Generates the triangle meshes of the primitives and the line segments that outline colliders.
 * Flat shapes are built from addQuad, while round ones describe a profile that lathe spins about
 * Y. Collider outlines take their sizes from the physics dimensions and are placed in the world by
 * the shape's pose, as pairs of points ready to draw as separate lines. Nothing is kept between
 * calls, so each call builds its result anew.
 */
#include "app/window/primitive_meshes.h"

#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_shape.h"

#include <cmath>

namespace mg {
namespace {

constexpr int kSlices = 24;

// Corners must go round the edge in order, since both triangles share the a-c diagonal. Each quad
// adds its own four vertices, which keeps normals flat across box edges; the second quad's indices
// are 4, 5, 6, 4, 6, 7.
void addQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, normal, {0, 0}});
    m.vertices.push_back({b, normal, {1, 0}});
    m.vertices.push_back({c, normal, {1, 1}});
    m.vertices.push_back({d, normal, {0, 1}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshData box() {
    MeshData m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            Vec3 n(0), u(0), v(0);
            n[axis] = side;
            u[(axis + 1) % 3] = h;
            // Flipping v with the side keeps u x v pointing along n, so opposite faces both wind
            // outward. For axis 0 and side 1, n is +X, u lies along +Y and v along +Z.
            v[(axis + 2) % 3] = h * side;
            const Vec3 c = n * h;
            addQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    return m;
}

// A surface of revolution about Y through the profile points (radius, height) with their profile normals
// (outward, up). A repeated point with another normal makes a hard edge.
struct ProfilePoint {
    float radius, y, normalOut, normalUp;
};

MeshData lathe(const std::vector<ProfilePoint>& profile) {
    MeshData m;
    const int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r) {
        const ProfilePoint& p = profile[static_cast<std::size_t>(r)];
        // One column more than there are slices: the last repeats the first position with u = 1,
        // otherwise the texture would run backwards across the closing slice.
        for (int s = 0; s <= kSlices; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / kSlices;
            const Vec3 out(std::sin(a), 0, std::cos(a));
            const Vec3 n = normalized(out * p.normalOut + Vec3(0, p.normalUp, 0));
            // The v coordinate divides by rows - 1, so a profile needs at least two points.
            m.vertices.push_back({out * p.radius + Vec3(0, p.y, 0), n,
                                  {static_cast<float>(s) / kSlices, static_cast<float>(r) / static_cast<float>(rows - 1)}});
        }
    }
    const std::uint32_t stride = kSlices + 1;
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < kSlices; ++s) {
            const std::uint32_t a = static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
            // Two triangles join each slice of a row to the row above. Where the radius is 0, or a
            // profile point is repeated, some have no area and draw nothing.
            for (std::uint32_t i : {a, a + stride, a + 1, a + 1, a + stride, a + stride + 1}) m.indices.push_back(i);
        }
    return m;
}

// Quarter circles of `radius` about (0, centreY) from angle `from` to `to` (radians, 0 = outward, pi/2 = up).
void addArc(std::vector<ProfilePoint>& p, float radius, float centreY, float from, float to, int steps) {
    // Both ends are included, so 16 steps give 17 points. On a circle the direction from the
    // centre is also the normal.
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        p.push_back({radius * std::cos(a), centreY + radius * std::sin(a), std::cos(a), std::sin(a)});
    }
}

MeshData sphere() {
    std::vector<ProfilePoint> p;
    addArc(p, 0.5f, 0.0f, -kPi / 2, kPi / 2, 16);
    return lathe(p);
}

MeshData capsule() {
    std::vector<ProfilePoint> p;
    // The lower arc ends at height -0.5 and the upper one starts at 0.5, both with radius 0.5 and
    // an outward normal, so the band lathe puts between them is the straight side.
    addArc(p, 0.5f, -0.5f, -kPi / 2, 0.0f, 8);
    addArc(p, 0.5f, 0.5f, 0.0f, kPi / 2, 8);
    return lathe(p);
}

MeshData cylinder() {
    // Each rim point appears twice, once with the cap's normal and once with the side's, which
    // keeps the edge sharp in the shading.
    return lathe({{0, -1, 0, -1}, {0.5f, -1, 0, -1}, {0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}, {0.5f, 1, 0, 1}, {0, 1, 0, 1}});
}

MeshData plane() {
    MeshData m;
    addQuad(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
    // Replaces addQuad's corner coordinates with ones taken from the position: x = -5 gives 0 and
    // x = 5 gives 1.
    for (auto& v : m.vertices) v.uv = Vec2(v.position.x, v.position.z) / 10.0f + 0.5f;
    return m;
}

MeshData quad() {
    MeshData m;
    addQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return m;
}

// Adds 24 separate segments, 48 points, along the arc from u towards v. Only the pose's position
// and rotation are applied, so scaling must already be in the centre and radius.
void addCircle(std::vector<Vec3>& lines, const Pose& pose, Vec3 centre, Vec3 u, Vec3 v, float radius, float from, float to) {
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        const float a0 = from + (to - from) * static_cast<float>(i) / steps;
        const float a1 = from + (to - from) * static_cast<float>(i + 1) / steps;
        lines.push_back(pose.position + pose.rotation * (centre + (u * std::cos(a0) + v * std::sin(a0)) * radius));
        lines.push_back(pose.position + pose.rotation * (centre + (u * std::cos(a1) + v * std::sin(a1)) * radius));
    }
}

}  // namespace

MeshData primitiveMesh(MeshPrimitive primitive) {
    switch (primitive) {
        case MeshPrimitive::Sphere: return sphere();
        case MeshPrimitive::Capsule: return capsule();
        case MeshPrimitive::Cylinder: return cylinder();
        case MeshPrimitive::Plane: return plane();
        case MeshPrimitive::Quad: return quad();
        case MeshPrimitive::Box:
        case MeshPrimitive::Custom: break;
    }
    return box();
}

std::vector<Vec3> colliderWireLines(const Collider& collider) {
    std::vector<Vec3> lines;
    const Pose object = collider.gameObject().worldPose();
    const Pose pose = collider.shapePose();
    // The object's scale goes in here, so the box, sphere and capsule branches use the dimensions
    // without scaling them again.
    const ShapeDimensions d = dimensionsOf(shapeKeyOf(collider, object.scale, collider.keepsUpright(), false));
    const Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    switch (collider.shape) {
        case ColliderShape::Box: {
            const Vec3 h = d.halfExtents;
            // Bits 0, 1 and 2 of the corner number choose the sign of x, y and z: corner 5 is (+x,
            // -y, +z).
            auto corner = [&](int i) {
                return pose.position + pose.rotation * Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
            };
            // An edge joins two corners that differ in one bit. Starting only from the corner with
            // that bit clear gives each of the 12 edges once.
            for (int i = 0; i < 8; ++i)
                for (int bit : {1, 2, 4})
                    if (!(i & bit)) {
                        lines.push_back(corner(i));
                        lines.push_back(corner(i | bit));
                    }
            break;
        }
        case ColliderShape::Sphere:
            addCircle(lines, pose, Vec3(0), x, y, d.radius, 0, 2 * kPi);
            addCircle(lines, pose, Vec3(0), y, z, d.radius, 0, 2 * kPi);
            addCircle(lines, pose, Vec3(0), z, x, d.radius, 0, 2 * kPi);
            break;
        case ColliderShape::Capsule: {
            const float s = d.halfSegment, r = d.radius;
            for (float sign : {-1.0f, 1.0f}) {
                const Vec3 end(0, s * sign, 0);
                addCircle(lines, pose, end, z, x, r, 0, 2 * kPi);
                // Multiplying y by the sign makes the half circles bulge away from the capsule's
                // middle at both ends.
                addCircle(lines, pose, end, x, y * sign, r, 0, kPi);
                addCircle(lines, pose, end, z, y * sign, r, 0, kPi);
            }
            for (Vec3 side : {x, -x, z, -z}) {
                lines.push_back(pose.position + pose.rotation * (side * r + Vec3(0, -s, 0)));
                lines.push_back(pose.position + pose.rotation * (side * r + Vec3(0, s, 0)));
            }
            break;
        }
        case ColliderShape::Mesh:
            // Vertices are read three to a triangle and an incomplete last group is skipped.
            // Unlike the other shapes, these points are scaled here. The modulo closes the
            // triangle from its third point to its first.
            for (std::size_t i = 0; i + 2 < collider.meshVertices.size(); i += 3)
                for (std::size_t e = 0; e < 3; ++e) {
                    lines.push_back(pose.position + pose.rotation * (object.scale * collider.meshVertices[i + e]));
                    lines.push_back(pose.position + pose.rotation * (object.scale * collider.meshVertices[i + (e + 1) % 3]));
                }
            break;
    }
    return lines;
}

}  // namespace mg
