// Turning colliders into navigation triangles and bounds.
#include "nav_test_world.h"

#include "platform/math/mathf.h"

#include <cmath>

using namespace mg;
using namespace mg::test;

namespace {

// The result points to the side from which a, b, c run counter-clockwise, and it is not
// normalised. For (0, 0, 0), (0, 0, 1), (1, 0, 0) it is (0, 1, 0), a triangle facing up; swapping
// the last two turns it down.
Vec3 normalOf(Vec3 a, Vec3 b, Vec3 c) { return glm::cross(b - a, c - a); }

// Each axis is compared on its own and none ends the test, so one run shows every component that
// is off.
void expectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

struct BoxCase {
    const char* name;
    Pose pose;
};

class BoxTriangles : public ::testing::TestWithParam<BoxCase> {};

// Six faces of two triangles with three vertices each make the 36 entries. The centre is off the
// origin and the three sizes differ, so swapped axes or a forgotten offset change the result.
TEST_P(BoxTriangles, FaceOutwardAndCoverTheBox) {
    const Pose& pose = GetParam().pose;
    const Vec3 center(0.5f, 0, -1), size(2, 1, 4);
    const std::vector<Vec3> tris = boxTriangles(pose, center, size);
    ASSERT_EQ(tris.size(), 36u);
    const Vec3 middle = transformPoint(pose, center);
    int upFaces = 0;
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        const Vec3 n = normalOf(tris[i], tris[i + 1], tris[i + 2]);
        // A box is convex, so a normal faces outward exactly when it points the same way as the
        // line from the middle of the box to the middle of the triangle.
        EXPECT_GT(glm::dot(n, (tris[i] + tris[i + 1] + tris[i + 2]) / 3.0f - middle), 0) << "triangle " << i / 3;
        if (glm::normalize(n).y > 0.99f) ++upFaces;
    }
    // Only boxes that are not tilted have a level top. The count is in triangles, hence two for
    // the one face; in the tilted case the check is skipped.
    if (std::fabs(up(pose.rotation).y - 1) < 1e-4f) {
        EXPECT_EQ(upFaces, 2) << "an upright box has one top face";
    }
    NavGeometry g;
    g.addTriangles(tris);
    // Starting with min above max lets the first corner set both. The eight corners are
    // transformed here independently of the triangles, so the bounds check does not repeat the
    // code under test.
    Aabb expected{Vec3(1e9f), Vec3(-1e9f)};
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) {
                const Vec3 corner = transformPoint(pose, center + Vec3(x, y, z) * size);
                expected.min = glm::min(expected.min, corner);
                expected.max = glm::max(expected.max, corner);
            }
    expectNear(g.bounds().min, expected.min, 1e-4f, "min");
    expectNear(g.bounds().max, expected.max, 1e-4f, "max");
}

Pose pose(Vec3 p, Quat r, Vec3 s) { return Pose{p, r, s}; }

// Mirrored matters most for the winding: a negative scale on one axis turns every triangle inside
// out unless the vertex order is reversed.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxTriangles,
    ::testing::Values(BoxCase{"Identity", Pose{}},
                      BoxCase{"Moved", pose(Vec3(3, 1, -2), identityRotation(), Vec3(1))},
                      BoxCase{"TurnedAndScaled", pose(Vec3(0), quatFromEuler(0, 30, 0), Vec3(2, 1, 0.5f))},
                      BoxCase{"Tilted", pose(Vec3(1), quatFromEuler(20, 0, 10), Vec3(1))},
                      BoxCase{"Mirrored", pose(Vec3(0), identityRotation(), Vec3(-1, 1, 1))}),
    [](const auto& info) { return std::string(info.param.name); });

// Three triangles remain: the two two-sided ones and the complete one from the last call. The NaN
// and infinite ones are dropped, since either would ruin the bounds, and the single leftover
// vertex forms no triangle.
TEST(NavGeometryTriangles, TwoSidedTrianglesAreTurnedUpAndNonFiniteOnesDropped) {
    NavGeometry g;
    g.addTwoSidedTriangles(Pose{}, {Vec3(0), Vec3(1, 0, 0), Vec3(0, 0, 1)});  // faces down as given
    g.addTwoSidedTriangles(Pose{}, {Vec3(0), Vec3(0, 0, 1), Vec3(1, 0, 0)});  // faces up
    g.addTriangle(Vec3(0), Vec3(std::nanf(""), 0, 0), Vec3(0, 0, 1));
    g.addTriangle(Vec3(0), Vec3(INFINITY, 0, 0), Vec3(0, 0, 1));
    g.addTriangles({Vec3(0), Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(5)});  // a trailing incomplete triangle
    ASSERT_EQ(g.triangleCount(), 3u);
    const auto& v = g.vertices();
    const auto& idx = g.indices();
    // Only the first two triangles are checked, as those came in as two-sided. The first was given
    // facing down, so its order must have been reversed.
    for (std::size_t t = 0; t < 2; ++t) {
        auto at = [&](std::size_t k) {
            // Vertices are a flat list of floats, three to a vertex, so index i starts at position
            // 3 * i.
            const int i = idx[t * 3 + k];
            return Vec3(v[3 * i], v[3 * i + 1], v[3 * i + 2]);
        };
        EXPECT_GT(normalOf(at(0), at(1), at(2)).y, 0) << "triangle " << t;
    }
}

// Box size is not part of the case: the test gives every collider (2, 1, 4), so spheres and
// capsules must also show that they ignore it. Radius and height are 0 where the shape has no use
// for them.
struct BoundsCase {
    const char* name;
    ColliderShape shape;
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
    Vec3 center;
    float radius, height;
    Aabb expected;
};

class ColliderBounds : public NavWorld, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(ColliderBounds, FollowTheShapeAndItsObjectsPose) {
    const BoundsCase& c = GetParam();
    GameObject& o = world.createObject(c.name);
    o.setPosition(c.position);
    o.setEulerAngles(c.euler);
    o.setLocalScale(c.scale);
    Collider& col = o.addComponent<Collider>();
    col.shape = c.shape;
    col.center = c.center;
    col.radius = c.radius;
    col.height = c.height;
    col.size = Vec3(2, 1, 4);
    const Aabb b = colliderWorldBounds(col);
    expectNear(b.min, c.expected.min, 1e-4f, "min");
    expectNear(b.max, c.expected.max, 1e-4f, "max");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderBounds,
    ::testing::Values(
        BoundsCase{"Box", ColliderShape::Box, Vec3(1, 2, 3), Vec3(0), Vec3(1), Vec3(0, 0.5f, 0), 0, 0,
                   {Vec3(0, 2, 1), Vec3(2, 3, 5)}},
        BoundsCase{"BoxTurned", ColliderShape::Box, Vec3(0), Vec3(0, 90, 0), Vec3(1, 1, 1), Vec3(0), 0, 0,
                   {Vec3(-2, -0.5f, -1), Vec3(2, 0.5f, 1)}},
        BoundsCase{"SphereScaledByLargestAxis", ColliderShape::Sphere, Vec3(0, 1, 0), Vec3(0), Vec3(1, 3, 2),
                   Vec3(0, 1, 0), 0.5f, 0, {Vec3(-1.5f, 2.5f, -1.5f), Vec3(1.5f, 5.5f, 1.5f)}},
        BoundsCase{"CapsuleUpright", ColliderShape::Capsule, Vec3(0), Vec3(0), Vec3(1), Vec3(0), 0.5f, 3,
                   {Vec3(-0.5f, -1.5f, -0.5f), Vec3(0.5f, 1.5f, 0.5f)}},
        BoundsCase{"CapsuleLyingAlongX", ColliderShape::Capsule, Vec3(0), Vec3(0, 0, 90), Vec3(1), Vec3(0), 0.5f, 3,
                   {Vec3(-1.5f, -0.5f, -0.5f), Vec3(1.5f, 0.5f, 0.5f)}},
        BoundsCase{"CapsuleScaled", ColliderShape::Capsule, Vec3(0), Vec3(0), Vec3(2, 2, 1), Vec3(0), 0.5f, 3,
                   {Vec3(-1, -3, -1), Vec3(1, 3, 1)}},
        BoundsCase{"CapsuleShorterThanItsCaps", ColliderShape::Capsule, Vec3(0), Vec3(0), Vec3(1), Vec3(0), 1, 1,
                   {Vec3(-1), Vec3(1)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Five vertices make one triangle and two left over. The leftover (0, 1, 0) still raises the top
// of the bounds to 1, while the geometry takes only the complete triangle and the log mentions the
// rest.
TEST_F(NavWorld, MeshColliderBoundsAndTrianglesUseTheObjectsPose) {
    Collider& c = staticCollider(nullptr, "Mesh", Vec3(10, 0, 0), ColliderShape::Mesh, [](Collider& m) {
        m.meshVertices = {Vec3(0), Vec3(0, 0, 2), Vec3(2, 0, 0), Vec3(0, 1, 0), Vec3(0)};  // one and a bit
    });
    const Aabb b = colliderWorldBounds(c);
    expectNear(b.min, Vec3(10, 0, 0), 1e-5f, "min");
    expectNear(b.max, Vec3(12, 1, 2), 1e-5f, "max");
    NavGeometry g;
    appendColliderGeometry(c, g);
    EXPECT_EQ(g.triangleCount(), 1u);
    EXPECT_TRUE(world.log().contains("not three per triangle"));
}

}  // namespace
