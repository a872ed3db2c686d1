// What becomes walkable: collider shapes, poses, slopes and steps, triangles added from code, and the build
// settings.
#include "nav_test_world.h"

#include "platform/math/mathf.h"

#include <cmath>

using namespace mg;
using namespace mg::test;

namespace {

// The corners must be given in order around the edge. The two triangles share the diagonal from a
// to c; corners given crosswise would overlap instead of filling the square.
std::vector<Vec3> quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) { return {a, b, c, a, c, d}; }

struct RoundObstacleCase {
    const char* name;
    ColliderShape shape;
    float radius;
    float height;
};

class RoundObstacle : public NavWorld, public ::testing::WithParamInterface<RoundObstacleCase> {};

TEST_P(RoundObstacle, BlocksItsBoundingBox) {
    const RoundObstacleCase& c = GetParam();
    floor(nullptr, Vec3(0), 20, 20);
    // Raising the centre by half the height rests the shape on the floor. The sphere's height is
    // therefore twice its radius (3.0 for 1.5).
    staticCollider(nullptr, "Round", Vec3(0, c.height / 2, 0), c.shape, [&](Collider& col) {
        col.radius = c.radius;
        col.height = c.height;
    });
    // The line runs slightly off centre, at z = 0.2, which makes the way round on the positive
    // side the shorter one instead of leaving a tie.
    const NavPath path = nav.calculatePath(Vec3(-6, 0, 0.2f), Vec3(6, 0, 0.2f));
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        // Points inside each leg are tested, since a leg can cut across the obstacle while both of
        // its corners lie outside.
        for (float t : {0.25f, 0.5f, 0.75f}) {
            const Vec3 p = glm::mix(path.corners[i - 1], path.corners[i], t);
            // The forbidden area is a square, not a circle. For the sphere of radius 1.5 the limit
            // is 1.7, so (1.4, 1.4) fails although it is about 1.98 from the centre and outside
            // the round shape.
            EXPECT_FALSE(std::fabs(p.x) < c.radius + 0.2f && std::fabs(p.z) < c.radius + 0.2f)
                << "leg " << i << " passes " << p.x << ", " << p.z;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundObstacle,
                         ::testing::Values(RoundObstacleCase{"Sphere", ColliderShape::Sphere, 1.5f, 3.0f},
                                           RoundObstacleCase{"Capsule", ColliderShape::Capsule, 1.0f, 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavWorld, AMeshFloorIsWalkableWhicheverWayItsTrianglesWind) {
    for (bool downward : {false, true}) {
        // In this order the triangles face up. Swapping the last two vertices of each one turns
        // them to face down without moving a point.
        std::vector<Vec3> tris = quad(Vec3(-5, 0, -5), Vec3(-5, 0, 5), Vec3(5, 0, 5), Vec3(5, 0, -5));
        if (downward)
            for (std::size_t i = 0; i < tris.size(); i += 3) std::swap(tris[i + 1], tris[i + 2]);
        // The second floor is placed at x = 30, leaving 20 units between it and the first, which
        // is still in the world. Each query can therefore only be answered by its own floor.
        Collider& mesh = staticCollider(nullptr, downward ? "Down" : "Up", Vec3(downward ? 30.0f : 0.0f, 0, 0),
                                        ColliderShape::Mesh, [&](Collider& c) { c.meshVertices = tris; });
        const Vec3 at = mesh.gameObject().position();
        const NavPath path = nav.calculatePath(at + Vec3(-3, 0, -3), at + Vec3(3, 0, 3));
        EXPECT_EQ(path.status, NavPathStatus::Complete) << (downward ? "downward" : "upward");
        EXPECT_EQ(path.corners.size(), 2u);
    }
}

TEST_F(NavWorld, ABoxFloorTakesItsObjectsRotationAndScale) {
    GameObject& slab = world.createObject("Slab");
    slab.setActive(false);
    slab.setPosition(Vec3(0, -0.5f, 0));
    // The collider keeps its default size, so the slab gets its extent from the object's scale
    // alone.
    slab.setLocalScale(Vec3(20, 1, 4));
    slab.setRotation(quatFromEuler(0, 90, 0));  // the long side now runs along z
    Collider& c = slab.addComponent<Collider>();
    c.isStatic = true;
    slab.setActive(true);
    // The search box is small so that a hit means ground at that very place. At z = 11 it reaches
    // down to 10.5 and still misses the slab's end at 10.
    const Vec3 probe(0.5f, 0.5f, 0.5f);
    EXPECT_TRUE(nav.samplePosition(Vec3(0, 0, 9), probe).has_value());
    // A point off the axis checks the slab's width too, while x = 9 below would be ground only if
    // the rotation were ignored.
    EXPECT_TRUE(nav.samplePosition(Vec3(1.2f, 0, -9), probe).has_value());
    EXPECT_FALSE(nav.samplePosition(Vec3(9, 0, 0), probe).has_value());
    EXPECT_FALSE(nav.samplePosition(Vec3(0, 0, 11), probe).has_value());
}

struct SlopeCase {
    float degrees;
    float maxSlope;
    bool walkable;
};

class Slope : public NavWorld, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slope, ARampIsWalkableUpToTheMaximumSlope) {
    NavMeshSettings s;
    s.maxSlope = GetParam().maxSlope;
    ASSERT_TRUE(nav.setSettings(s));
    // The ramp runs 8 units in x, so this is its total height. At 30 degrees it is about 4.62,
    // from -2.31 at one end to 2.31 at the other.
    const float rise = 8 * std::tan(glm::radians(GetParam().degrees));
    staticCollider(nullptr, "Ramp", Vec3(0), ColliderShape::Mesh, [&](Collider& c) {
        c.meshVertices = quad(Vec3(-4, -rise / 2, -4), Vec3(-4, -rise / 2, 4), Vec3(4, rise / 2, 4), Vec3(4, rise / 2, -4));
    });
    const auto onRamp = nav.samplePosition(Vec3(0, 0, 0), Vec3(0.5f, 1, 0.5f));
    EXPECT_EQ(onRamp.has_value(), GetParam().walkable);
    if (GetParam().walkable) {
        // The height at x = 3 is 3/8 of the rise, as the ramp passes through the origin: about
        // 1.73 at 30 degrees.
        const NavPath up = nav.calculatePath(Vec3(-3, -rise * 3 / 8, 0), Vec3(3, rise * 3 / 8, 0));
        EXPECT_EQ(up.status, NavPathStatus::Complete);
        EXPECT_NEAR(up.corners.back().y, rise * 3 / 8, 0.1f);
    }
}

// Both limits have slopes on either side, and 30 degrees passes under 45 but fails under 20. A
// limit fixed somewhere in the build would not get through these cases.
INSTANTIATE_TEST_SUITE_P(Cases, Slope,
                         ::testing::Values(SlopeCase{0, 45, true}, SlopeCase{30, 45, true}, SlopeCase{50, 45, false},
                                           SlopeCase{30, 20, false}, SlopeCase{15, 20, true}));

struct StepCase {
    float step;
    float maxClimb;
    NavPathStatus status;
};

class Step : public NavWorld, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Step, APlatformIsReachableWhenItsStepIsNoHigherThanMaxClimb) {
    NavMeshSettings s;
    s.maxClimb = GetParam().maxClimb;
    ASSERT_TRUE(nav.setSettings(s));
    // This floor ends at x = 0, exactly where the platform begins, so the step is the only thing
    // between them.
    floor(nullptr, Vec3(-5, 0, 0), 10, 10);
    box(nullptr, Vec3(3, 0, 0), Vec3(6, 1, 10), GetParam().step, "Platform");  // x in [0, 6]
    const NavPath path = nav.calculatePath(Vec3(-5, 0, 0), Vec3(3, GetParam().step, 0));
    EXPECT_EQ(path.status, GetParam().status);
    // A partial path still has corners, leading as far as the agent can get, and the check below
    // reads the last one.
    ASSERT_FALSE(path.corners.empty());
    if (GetParam().status == NavPathStatus::Partial) {
        EXPECT_LT(path.corners.back().x, 0.0f) << "stops at the foot of the step";
    }
}

// The step of 0.6 appears with two climb limits and changes from partial to complete, so the
// setting decides and not the height itself.
INSTANTIATE_TEST_SUITE_P(Cases, Step,
                         ::testing::Values(StepCase{0.3f, 0.4f, NavPathStatus::Complete},
                                           StepCase{0.6f, 0.4f, NavPathStatus::Partial},
                                           StepCase{0.6f, 0.7f, NavPathStatus::Complete}));

TEST_F(NavWorld, TrianglesAddedFromCodeCountLikeColliderGeometry) {
    const auto id = nav.addStaticGeometry(quad(Vec3(-5, 0, -5), Vec3(-5, 0, 5), Vec3(5, 0, 5), Vec3(5, 0, -5)));
    // An id of 0 is the answer to refused triangles, so real ids are never 0.
    ASSERT_NE(id, 0u);
    EXPECT_EQ(nav.calculatePath(Vec3(-3, 0, 0), Vec3(3, 0, 0)).status, NavPathStatus::Complete);
    // The wall is 12 units long in z while the floor is only 10 wide. There is no way around its
    // ends, which is why the path becomes partial and not bent.
    const auto wall = nav.addStaticGeometry(boxTriangles(Pose{}, Vec3(0, 1, 0), Vec3(1, 2, 12)));
    ASSERT_NE(wall, 0u);
    EXPECT_EQ(nav.calculatePath(Vec3(-3, 0, 0), Vec3(3, 0, 0)).status, NavPathStatus::Partial) << "a wall cuts the floor";
    EXPECT_TRUE(nav.removeStaticGeometry(wall));
    EXPECT_EQ(nav.calculatePath(Vec3(-3, 0, 0), Vec3(3, 0, 0)).corners.size(), 2u);
    // Three queries, but the first and the last see the same floor alone. That geometry comes back
    // from the cache, leaving one build for the floor and one for floor and wall.
    EXPECT_EQ(nav.buildCount(), 2) << "the floor alone is a cached geometry";
    EXPECT_TRUE(nav.removeStaticGeometry(id));
    // An id is used up by its removal; a second try reports false and does no harm.
    EXPECT_FALSE(nav.removeStaticGeometry(id));
    nav.refresh();
    EXPECT_EQ(nav.mesh(), nullptr);
}

TEST_F(NavWorld, BadTrianglesAreRefusedWithAMessageAndChangeNothing) {
    const float nan = std::nanf("");
    EXPECT_EQ(nav.addStaticGeometry({}), 0u);
    // Four points are one too many for a single triangle. The whole list is refused, and the first
    // three points are not kept.
    EXPECT_EQ(nav.addStaticGeometry({Vec3(0), Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(1)}), 0u);
    EXPECT_TRUE(world.log().contains("expected three per triangle"));
    EXPECT_EQ(nav.addStaticGeometry({Vec3(0), Vec3(nan, 0, 0), Vec3(0, 0, 1)}), 0u);
    EXPECT_TRUE(world.log().contains("not a finite point"));
    // If part of a refused list had been stored, this refresh would find geometry and build
    // something.
    nav.refresh();
    EXPECT_EQ(nav.mesh(), nullptr);
    EXPECT_EQ(nav.buildCount(), 0);
}

TEST_F(NavWorld, InvalidSettingsAreRefusedAndTheOldOnesStay) {
    NavMeshSettings bad;
    bad.cellSize = 0;
    EXPECT_FALSE(nav.setSettings(bad));
    EXPECT_TRUE(world.log().contains("cellSize"));
    // The refusal covers the whole set: the settings in force are still the defaults.
    EXPECT_FLOAT_EQ(nav.settings().cellSize, NavMeshSettings{}.cellSize);
    // Reset before each case so that only one field is wrong and the refusal can be put down to
    // it.
    bad = {};
    bad.maxSlope = 90;
    EXPECT_FALSE(nav.setSettings(bad));
    bad = {};
    // Search extents with no height are refused, even though the other two are fine.
    bad.destinationSearchExtents = Vec3(1, 0, 1);
    EXPECT_FALSE(nav.setSettings(bad));
}

struct RadiusCase {
    float agentRadius;
};

class Clearance : public NavWorld, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(Clearance, TheWalkableAreaKeepsTheAgentRadiusFromEdges) {
    NavMeshSettings s;
    s.agentRadius = GetParam().agentRadius;
    ASSERT_TRUE(nav.setSettings(s));
    floor(nullptr, Vec3(0), 10, 10);  // edges at x = +-5
    // The destination lies 1.5 units beyond the floor's edge, so the path ends at the nearest
    // walkable point. With a radius of 0.4 that is near x = 5 - 0.4 = 4.6.
    const NavPath path = nav.calculatePath(Vec3(0, 0, 0), Vec3(6.5f, 0, 0));
    ASSERT_EQ(path.status, NavPathStatus::Complete) << "the destination is found within the search extents";
    // Erosion works in whole cells and the outline is simplified by up to maxEdgeError cells.
    EXPECT_NEAR(path.corners.back().x, 5 - GetParam().agentRadius, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Clearance, ::testing::Values(RadiusCase{0.2f}, RadiusCase{0.4f}, RadiusCase{1.0f}));

TEST_F(NavWorld, AHugeLevelIsBuiltWithCoarserCellsAndSaysSo) {
    NavMeshSettings s;
    // A floor of 100 by 100 has an area of 10000. With at most 20000 columns a cell covers at
    // least 0.5, a side of about 0.71; cells of 0.6 would already need some 27800 columns.
    s.maxGridColumns = 20000;
    ASSERT_TRUE(nav.setSettings(s));
    floor(nullptr, Vec3(0), 100, 100);
    ASSERT_EQ(nav.calculatePath(Vec3(-40, 0, -40), Vec3(40, 0, 40)).status, NavPathStatus::Complete);
    ASSERT_NE(nav.mesh(), nullptr);
    // The mesh reports the cell size it was really built with, not the one asked for in the
    // settings.
    EXPECT_GT(nav.mesh()->info().cellSize, 0.6f);
    EXPECT_TRUE(world.log().contains("built with cells of"));
}

}  // namespace

namespace {

struct DetailCase {
    float sampleDistance;
};

class HeightDetail : public NavWorld, public ::testing::WithParamInterface<DetailCase> {};

// A sample distance of 0 (polygons only) used to crash inside Recast's detail build.
TEST_P(HeightDetail, AnySampleDistanceBuildsAUsableMesh) {
    NavMeshSettings s;
    s.detailSampleDistance = GetParam().sampleDistance;
    ASSERT_TRUE(nav.setSettings(s));
    floor(nullptr, Vec3(0), 20, 20);
    // The obstacle makes the outline more than a plain square and forces the path to bend, so the
    // detail build has something to work on.
    obstacle(nullptr, Vec3(0), Vec3(2, 2, 2));
    const NavPath path = nav.calculatePath(Vec3(-6, 0, 0), Vec3(6, 0, 0));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_GE(path.corners.size(), 3u);
    // The end height must still be that of the flat floor, whichever sample distance was used.
    EXPECT_NEAR(path.corners.back().y, 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeightDetail,
                         ::testing::Values(DetailCase{0}, DetailCase{0.1f}, DetailCase{0.5f}, DetailCase{1.2f},
                                           DetailCase{6}));

}  // namespace
