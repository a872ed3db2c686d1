// Collider::worldBounds: what the navigation mesh builder reads, for every shape under rotation and scale.
#include "physics_fixture.h"

using namespace mg;
using namespace mg::test;

namespace {

// One row is a shape, its transform and the expected world box. Fields that a shape does not use
// hold fillers, such as a size of 1 for a sphere or a radius of 0 for a box.
struct BoundsCase {
    const char* name;
    ColliderShape shape;
    Vec3 size;
    float radius;
    float height;
    Vec3 center;
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
    Vec3 min, max;
};

class Bounds : public PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(Bounds, OfOneShape) {
    const BoundsCase& p = GetParam();
    GameObject& o = world.createObject("Shape");
    o.setPosition(p.position);
    o.setEulerAngles(p.euler);
    o.setLocalScale(p.scale);
    auto& c = o.addComponent<Collider>();
    c.shape = p.shape;
    c.size = p.size;
    c.radius = p.radius;
    c.height = p.height;
    c.center = p.center;
    // The fields are filled in after the component was added, and no step runs before this call,
    // so the bounds must come from the values as they stand now.
    const Collider::Bounds b = c.worldBounds();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.min[i], p.min[i], 1e-4f) << "min axis " << i;
        EXPECT_NEAR(b.max[i], p.max[i], 1e-4f) << "max axis " << i;
    }
}

// The scaled box has its centre at 1 · 2 = 2 and a half width of 1, so x runs from 1 to 3; its
// scale of -1 in z must not swap min and max. The sphere uses the largest scale on all axes: 0.5 ·
// 4 = 2 around y = 1 gives -1 to 3. A capsule's height includes its caps, so height 3 gives plus
// or minus 1.5, and a height of 0.5 under a radius of 1 leaves a sphere.
INSTANTIATE_TEST_SUITE_P(
    Table, Bounds,
    ::testing::Values(
        BoundsCase{"Box", ColliderShape::Box, Vec3(2, 1, 4), 0, 0, Vec3(0), Vec3(1, 2, 3), Vec3(0), Vec3(1),
                   Vec3(0, 1.5f, 1), Vec3(2, 2.5f, 5)},
        BoundsCase{"BoxTurned90", ColliderShape::Box, Vec3(2, 1, 4), 0, 0, Vec3(0), Vec3(0), Vec3(0, 90, 0), Vec3(1),
                   Vec3(-2, -0.5f, -1), Vec3(2, 0.5f, 1)},
        BoundsCase{"BoxCentreTurnsWithTheObject", ColliderShape::Box, Vec3(1), 0, 0, Vec3(0, 0, 2), Vec3(0),
                   Vec3(0, 90, 0), Vec3(1), Vec3(1.5f, -0.5f, -0.5f), Vec3(2.5f, 0.5f, 0.5f)},
        BoundsCase{"BoxScaled", ColliderShape::Box, Vec3(1), 0, 0, Vec3(1, 0, 0), Vec3(0), Vec3(0), Vec3(2, 3, -1),
                   Vec3(1, -1.5f, -0.5f), Vec3(3, 1.5f, 0.5f)},
        BoundsCase{"SphereTakesTheLargestScale", ColliderShape::Sphere, Vec3(1), 0.5f, 0, Vec3(0), Vec3(0, 1, 0),
                   Vec3(0), Vec3(1, 4, 1), Vec3(-2, -1, -2), Vec3(2, 3, 2)},
        BoundsCase{"CapsuleUpright", ColliderShape::Capsule, Vec3(1), 0.5f, 3, Vec3(0), Vec3(0), Vec3(0), Vec3(1),
                   Vec3(-0.5f, -1.5f, -0.5f), Vec3(0.5f, 1.5f, 0.5f)},
        BoundsCase{"CapsuleLyingAlongX", ColliderShape::Capsule, Vec3(1), 0.5f, 3, Vec3(0), Vec3(0), Vec3(0, 0, 90),
                   Vec3(1), Vec3(-1.5f, -0.5f, -0.5f), Vec3(1.5f, 0.5f, 0.5f)},
        BoundsCase{"CapsuleShorterThanItsWidthIsASphere", ColliderShape::Capsule, Vec3(1), 1, 0.5f, Vec3(0), Vec3(0),
                   Vec3(0), Vec3(1), Vec3(-1), Vec3(1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MeshBoundsEncloseTheTransformedVertices) {
    GameObject& o = world.createObject("Ramp");
    o.setPosition(Vec3(10, 0, 0));
    o.setEulerAngles(Vec3(0, 90, 0));
    o.setLocalScale(Vec3(2));
    auto& c = o.addComponent<Collider>();
    c.shape = ColliderShape::Mesh;
    // Three vertices make one triangle. They are enough here, since the bounds come from the
    // points after scale, turn and position.
    c.meshVertices = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 2)};
    const Collider::Bounds b = c.worldBounds();
    // Local +X turns to world -Z and local +Z to world +X under a 90 degree yaw.
    EXPECT_NEAR(b.min.x, 10, 1e-4f);
    // The vertex (0, 1, 2) doubles to (0, 2, 4), and its z turns into +x: 10 + 4 = 14. The height
    // of 2 is untouched by the yaw.
    EXPECT_NEAR(b.max.x, 14, 1e-4f);
    EXPECT_NEAR(b.min.y, 0, 1e-4f);
    EXPECT_NEAR(b.max.y, 2, 1e-4f);
    // The vertex (1, 0, 0) doubles to 2 along x, which turns to z = -2.
    EXPECT_NEAR(b.min.z, -2, 1e-4f);
    EXPECT_NEAR(b.max.z, 0, 1e-4f);
}

TEST_F(PhysicsTest, CharacterCapsuleStaysUprightWhenTheObjectTurns) {
    CharacterController& cc = character("Player", Vec3(0));
    // A roll of 90 degrees would lay an ordinary capsule on its side, as in the table above.
    cc.gameObject().setEulerAngles(Vec3(0, 0, 90));
    const Collider::Bounds b = cc.worldBounds();
    // The centre offset (0, 1, 0) turns with the object to (-1, 0, 0); the capsule itself stays upright.
    EXPECT_NEAR(b.min.y, -1, 1e-4f);
    // The capsule is 2 high around a centre that has come down to y = 0. Had it turned as well, y
    // would span just plus or minus 0.5.
    EXPECT_NEAR(b.max.y, 1, 1e-4f);
    // The radius of 0.5 on either side of the centre at x = -1.
    EXPECT_NEAR(b.min.x, -1.5f, 1e-4f);
    EXPECT_NEAR(b.max.x, -0.5f, 1e-4f);
}

}  // namespace
