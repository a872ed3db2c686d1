// Ray casts: first hit, all hits, distances, layer masks, trigger volumes, moved colliders, bad input.
#include "physics_fixture.h"

#include <cmath>

using namespace mg;
using namespace mg::test;

namespace {

// Casts rays into small scenes with known faces and compares the object, distance, point and
// normal that come back with values worked out by hand. Rays builds a row of wall, trigger zone
// and car along +X, and FirstHit runs a table of single casts over it. The later tests move,
// resize, disable or add objects and cast again, mostly without a step in between, so the query
// itself has to notice the change. The last ones cover refused rays, a world without physics, and
// debug lines that live for one frame.
constexpr int kWallLayer = 3;
constexpr int kCarLayer = 8;

// Along +X from the origin: a wall at x=5 (face at 4.5), a trigger volume at x=7.5 (face at 7), a car at x=10
// (face at 9.5).
class Rays : public PhysicsTest {
protected:
    // The base SetUp empties the journal, a function-local static that would otherwise carry
    // entries over from the test before.
    void SetUp() override {
        PhysicsTest::SetUp();
        wall = &boxObject("Wall", Vec3(5, 0, 0), Vec3(1));
        wall->setLayer(kWallLayer);
        zone = &boxObject("Zone", Vec3(7.5f, 0, 0), Vec3(1), true);
        car = &boxObject("Car", Vec3(10, 0, 0), Vec3(1));
        car->setLayer(kCarLayer);
    }
    std::vector<std::string> namesOf(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.gameObject->name());
        return out;
    }
    GameObject* wall = nullptr;
    GameObject* zone = nullptr;
    GameObject* car = nullptr;
};

// distance runs from the ray's origin to the near face and is not read when firstHit is empty.
struct RayCase {
    const char* name;
    Vec3 origin;
    float maxDistance;
    LayerMask mask;
    QueryTriggers triggers;
    const char* firstHit;  // "" = none
    float distance;
};

class FirstHit : public Rays, public ::testing::WithParamInterface<RayCase> {};

TEST_P(FirstHit, AlongPlusX) {
    const RayCase& p = GetParam();
    RaycastHit hit;
    // The direction has length 3 on purpose: distances must still come back in world units, so the
    // wall is at 4.5 and not at 4.5 / 3 = 1.5.
    const bool found = raycast(world, p.origin, Vec3(3, 0, 0), p.maxDistance, hit, p.mask, p.triggers);
    if (std::string(p.firstHit).empty()) {
        EXPECT_FALSE(found) << "hit " << (hit.gameObject ? hit.gameObject->name() : "?");
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.gameObject->name(), p.firstHit);
    EXPECT_EQ(hit.collider.get(), hit.gameObject->getComponent<Collider>());
    EXPECT_NEAR(hit.distance, p.distance, 1e-3f);
    // The ray runs along +X, so the hit's x is the origin plus the distance: from x = 6 the car's
    // face is at 6 + 3.5 = 9.5.
    EXPECT_NEAR(hit.point.x, p.origin.x + p.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
}

// The lengths 4.4 and 4.6 bracket the wall's face at 4.5. A start at x = 6 lies behind the wall,
// which ends at 5.5, so a mask of the wall alone finds nothing. A start at x = 5 is inside the
// wall, which is skipped, and the car follows at 9.5 - 5 = 4.5.
INSTANTIATE_TEST_SUITE_P(
    Table, FirstHit,
    ::testing::Values(
        RayCase{"NearestSolid", Vec3(0), 100, LayerMask::all(), QueryTriggers::Ignore, "Wall", 4.5f},
        RayCase{"TooShort", Vec3(0), 4.4f, LayerMask::all(), QueryTriggers::Ignore, "", 0},
        RayCase{"JustLongEnough", Vec3(0), 4.6f, LayerMask::all(), QueryTriggers::Ignore, "Wall", 4.5f},
        RayCase{"ZeroLength", Vec3(0), 0, LayerMask::all(), QueryTriggers::Ignore, "", 0},
        RayCase{"MaskSkipsTheWall", Vec3(0), 100, LayerMask::of({0, kCarLayer}), QueryTriggers::Ignore, "Car", 9.5f},
        RayCase{"MaskOfTheWallOnly", Vec3(6, 0, 0), 100, LayerMask::of({kWallLayer}), QueryTriggers::Ignore, "", 0},
        RayCase{"EmptyMask", Vec3(0), 100, LayerMask::none(), QueryTriggers::Collide, "", 0},
        RayCase{"TriggersIgnoredByDefault", Vec3(6, 0, 0), 100, LayerMask::all(), QueryTriggers::Ignore, "Car", 3.5f},
        RayCase{"TriggersIncluded", Vec3(6, 0, 0), 100, LayerMask::all(), QueryTriggers::Collide, "Zone", 1.0f},
        RayCase{"OriginInsideTheWallSkipsIt", Vec3(5, 0, 0), 100, LayerMask::all(), QueryTriggers::Ignore, "Car", 4.5f},
        RayCase{"InfiniteReach", Vec3(0), kInfiniteDistance, LayerMask::of({kCarLayer}), QueryTriggers::Ignore, "Car",
                9.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rays, AllHitsComeNearestFirstOnePerCollider) {
    const auto solid = raycastAll(world, Vec3(0), Vec3(1, 0, 0), 100);
    EXPECT_EQ(namesOf(solid), (std::vector<std::string>{"Wall", "Car"}));
    const auto withTriggers = raycastAll(world, Vec3(0), Vec3(1, 0, 0), 100, LayerMask::all(), QueryTriggers::Collide);
    ASSERT_EQ(namesOf(withTriggers), (std::vector<std::string>{"Wall", "Zone", "Car"}));
    EXPECT_NEAR(withTriggers[0].distance, 4.5f, 1e-3f);
    EXPECT_NEAR(withTriggers[1].distance, 7.0f, 1e-3f);
    EXPECT_NEAR(withTriggers[2].distance, 9.5f, 1e-3f);
    // A reach of 8 passes the zone's face at 7 but ends before the car's at 9.5; the zone is left
    // out because triggers are ignored unless asked for.
    EXPECT_EQ(namesOf(raycastAll(world, Vec3(0), Vec3(1, 0, 0), 8)), (std::vector<std::string>{"Wall"}));
    EXPECT_TRUE(raycastAll(world, Vec3(0), Vec3(-1, 0, 0), 100).empty());
}

TEST_F(Rays, AllHitsOnAMeshReportItOnceAtItsNearestSurface) {
    GameObject& fence = world.createObject("Fence");
    fence.setPosition(Vec3(2, 0, 0));
    auto& c = fence.addComponent<Collider>();
    c.shape = ColliderShape::Mesh;
    // Two parallel quads facing -x and +x, at local x = 0 and x = 1.
    for (float x : {0.0f, 1.0f}) {
        const Vec3 a(x, -1, -1), b(x, 1, -1), cc(x, 1, 1), d(x, -1, 1);
        // Each run of three vertices is one triangle, so a quad takes six: a, b, cc and a, cc, d
        // share the diagonal from a to cc.
        c.meshVertices.insert(c.meshVertices.end(), {a, b, cc, a, cc, d});
    }
    const auto hits = raycastAll(world, Vec3(0), Vec3(1, 0, 0), 100);
    // The ray crosses the fence at x = 2 and again at x = 3, yet the collider is listed once, with
    // the nearer distance.
    ASSERT_EQ(namesOf(hits), (std::vector<std::string>{"Fence", "Wall", "Car"}));
    EXPECT_NEAR(hits[0].distance, 2.0f, 1e-3f);
    // The winding gives (b - a) x (cc - a) = (4, 0, 0), which points along +x, so a normal of -1
    // means it was turned against the ray.
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f) << "mesh normals face the ray";
}

TEST_F(Rays, SphereRotatedAndScaledShapesAreHitOnTheirSurface) {
    // The standard row is switched off because the wall sits where Big is placed, at x = 5, and
    // would be hit before or together with it.
    wall->setActive(false);
    zone->setActive(false);
    car->setActive(false);
    GameObject& ball = sphereObject("Ball", Vec3(0, 0, 5), 0.5f);
    GameObject& diamond = boxObject("Diamond", Vec3(0, 0, -5), Vec3(1));
    // Turned by 45 degrees about Y, the unit box points a vertical edge at the origin. That edge
    // is half a diagonal from the centre, sqrt(0.5) = 0.707, so the hit is at about 4.293 instead
    // of 4.5.
    diamond.setEulerAngles(Vec3(0, 45, 0));
    GameObject& big = boxObject("Big", Vec3(5, 0, 0), Vec3(1));
    // Scale 2 doubles the half width to 1, which brings the near face to 5 - 1 = 4.
    big.setLocalScale(Vec3(2));
    GameObject& pill = world.createObject("Pill");
    pill.setPosition(Vec3(-5, 0, 0));
    pill.setEulerAngles(Vec3(0, 0, 90));  // lying along X
    auto& capsule = pill.addComponent<Collider>();
    capsule.shape = ColliderShape::Capsule;
    capsule.radius = 0.5f;
    // height includes the round caps: half of 3 is 1.5, so the lying capsule ends at x = -3.5 and
    // the ray meets it after 3.5.
    capsule.height = 3;
    RaycastHit hit;
    ASSERT_TRUE(raycast(world, Vec3(0), Vec3(0, 0, 1), 100, hit));
    EXPECT_EQ(hit.gameObject.get(), &ball);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(raycast(world, Vec3(0), Vec3(0, 0, -1), 100, hit));
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.5f), 1e-4f) << "onto the corner of the turned box";
    ASSERT_TRUE(raycast(world, Vec3(0), Vec3(1, 0, 0), 100, hit));
    EXPECT_EQ(hit.gameObject.get(), &big);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    ASSERT_TRUE(raycast(world, Vec3(0), Vec3(-1, 0, 0), 100, hit));
    EXPECT_EQ(hit.gameObject.get(), &pill);
    EXPECT_NEAR(hit.distance, 5.0f - 1.5f, 1e-3f);
}

// Wheels probe the ground under a car every step: the distance must not depend on where on the box they are.
TEST_F(PhysicsTest, ALargeGroundBoxIsHitAtTheExactHeightEverywhere) {
    // Centre at -0.5 and height 1 put the top face at y = 0, so the expected distance is just the
    // height the ray starts from.
    boxObject("Ground", Vec3(0, -0.5f, 0), Vec3(400, 1, 400));
    for (float x : {0.0f, 3.0f, 17.0f, 120.0f, -190.0f})
        for (float height : {0.3f, 1.0f, 5.0f}) {
            RaycastHit hit;
            // z varies along with x to leave the axes; the farthest point, x = -190 with z = -95,
            // is still within the half size of 200.
            ASSERT_TRUE(raycast(world, Vec3(x, height, 0.5f * x), Vec3(0, -1, 0), 10, hit)) << x;
            EXPECT_NEAR(hit.distance, height, 1e-5f) << "x " << x << " height " << height;
            EXPECT_NEAR(hit.normal.y, 1.0f, 1e-6f);
        }
}

TEST_F(Rays, MovingAStaticColliderMovesWhatTheRayHitsWithoutAStep) {
    // No step runs between this write and the cast, so the ray has to see the new transform by
    // itself: the face is now at 3 - 0.5 = 2.5.
    wall->setPosition(Vec3(3, 0, 0));
    RaycastHit hit;
    ASSERT_TRUE(raycast(world, Vec3(0), Vec3(1, 0, 0), 100, hit));
    EXPECT_EQ(hit.gameObject.get(), wall);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    wall->setPosition(Vec3(3, 10, 0));  // out of the way
    ASSERT_TRUE(raycast(world, Vec3(0), Vec3(1, 0, 0), 100, hit));
    EXPECT_EQ(hit.gameObject.get(), car);
}

TEST_F(Rays, MovingTheParentOfAColliderMovesIt) {
    GameObject& holder = world.createObject("Holder");
    // The holder is still at the origin, so the wall stays at x = 5 when attached; only the
    // holder's own move shifts it.
    wall->setParent(&holder, true);
    holder.setPosition(Vec3(-2, 0, 0));  // wall now at x = 3
    RaycastHit hit;
    ASSERT_TRUE(raycast(world, Vec3(0), Vec3(1, 0, 0), 100, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(Rays, MovingAKinematicBodyMovesWhatTheRayHits) {
    body(*car).isKinematic = true;
    // The step runs before the move, so the simulation has already seen the car at x = 10 and the
    // cast must not answer from that old pose.
    steps(1);
    car->setPosition(Vec3(2, 0, 0));
    RaycastHit hit;
    ASSERT_TRUE(raycast(world, Vec3(0), Vec3(1, 0, 0), 100, hit));
    EXPECT_EQ(hit.gameObject.get(), car);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

TEST_F(Rays, ResizingAColliderAtRunTimeChangesItsShape) {
    // size is a plain field with no setter to announce the change. A width of 3 gives a half width
    // of 1.5, so the face moves to 5 - 1.5 = 3.5.
    wall->getComponent<Collider>()->size = Vec3(3, 1, 1);
    RaycastHit hit;
    ASSERT_TRUE(raycast(world, Vec3(0), Vec3(1, 0, 0), 100, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(Rays, InactiveObjectsAndDisabledCollidersAreNotHit) {
    wall->setActive(false);
    RaycastHit hit;
    ASSERT_TRUE(raycast(world, Vec3(0), Vec3(1, 0, 0), 100, hit));
    EXPECT_EQ(hit.gameObject.get(), car);
    // With the wall inactive and the trigger zone ignored, the car was the last thing to hit, so
    // disabling its collider leaves the ray empty.
    car->getComponent<Collider>()->setEnabled(false);
    EXPECT_FALSE(raycast(world, Vec3(0), Vec3(1, 0, 0), 100, hit));
    wall->setActive(true);
    ASSERT_TRUE(raycast(world, Vec3(0), Vec3(1, 0, 0), 100, hit));
    EXPECT_EQ(hit.gameObject.get(), wall);
}

TEST_F(Rays, ObjectsOnLayersOutsideTheMaskRangeAreNeverHit) {
    // The cast uses the default mask, and the wall on layer 40 is still passed over, so the car
    // behind it is the first hit.
    wall->setLayer(40);
    RaycastHit hit;
    ASSERT_TRUE(raycast(world, Vec3(0), Vec3(1, 0, 0), 100, hit));
    EXPECT_EQ(hit.gameObject.get(), car);
}

TEST_F(Rays, ABadRayIsRefusedWithAnError) {
    RaycastHit hit;
    EXPECT_FALSE(raycast(world, Vec3(0), Vec3(0), 100, hit));
    EXPECT_FALSE(raycast(world, Vec3(NAN, 0, 0), Vec3(1, 0, 0), 100, hit));
    EXPECT_FALSE(raycast(world, Vec3(0), Vec3(1, 0, 0), NAN, hit));
    EXPECT_TRUE(raycastAll(world, Vec3(0), Vec3(0, INFINITY, 0), 100).empty());
    // One entry for each of the four refused calls: a zero direction, a NaN origin, a NaN length
    // and an infinite direction. The same text covers all of them, and unlike the missing-physics
    // line it is repeated on every call.
    EXPECT_EQ(world.log().count("direction must be finite"), 4u);
}

TEST_F(Rays, ARayFromInsideTheCharacterCapsuleDoesNotHitIt) {
    // Feet at y = -1 and a centre 1 above them put the capsule's middle at the world origin, on
    // the line of the rays.
    CharacterController& player = character("Player", Vec3(0, -1, 0));
    RaycastHit hit;
    ASSERT_TRUE(raycast(world, player.gameObject().position() + Vec3(0, 1, 0), Vec3(1, 0, 0), 100, hit));
    EXPECT_EQ(hit.gameObject.get(), wall);
    ASSERT_TRUE(raycast(world, Vec3(-5, 0, 0), Vec3(1, 0, 0), 100, hit));
    EXPECT_EQ(hit.gameObject.get(), &player.gameObject()) << "from outside it is hit";
    // 4.5 is the 5 units from the start to the axis less a radius of 0.5; the skin brings the
    // surface nearer still.
    EXPECT_NEAR(hit.distance, 4.5f - player.skinWidth, 1e-4f) << "its capsule in the world includes the skin";
    EXPECT_EQ(hit.collider.get(), &player);
}

TEST(RaysWithoutPhysics, AWorldWithoutPhysicsHitsNothingAndSaysSoOncePerWorld) {
    const char* line = "this world has no physics (installPhysics); nothing is hit";
    // A second world shows that the once-only memory belongs to the world; one shared by the whole
    // program would leave the second log without the line.
    for (int worlds = 1; worlds <= 2; ++worlds) {
        World bare;
        GameObject& o = bare.createObject("Box");
        o.addComponent<Collider>();
        RaycastHit hit;
        EXPECT_FALSE(raycast(bare, Vec3(0, 0, -5), Vec3(0, 0, 1), 100, hit));
        EXPECT_TRUE(raycastAll(bare, Vec3(0, 0, -5), Vec3(0, 0, 1), 100).empty());
        EXPECT_FALSE(raycast(bare, Vec3(0, 0, -5), Vec3(0, 0, 1), 100, hit));
        EXPECT_EQ(bare.log().count(line), 1u) << "one line for each world, however many rays it casts";
    }
}

// ---------------------------------------------------------------- diagnostic lines

// Draws the probe ray every frame, like a scanner's debug view.
class DrawsProbe : public Component {
public:
    // The vector's length is the line's length: (0, 0, 2) ends at z = 2 and is not shortened to a
    // unit direction.
    void update() override { drawDebugRay(world(), Vec3(0), Vec3(0, 0, 2), Color{1, 1, 0, 1}); }
};

TEST_F(PhysicsTest, DebugLinesLastOneFrameAndAreDrawnAgainByGameCode) {
    GameObject& o = world.createObject("Probe");
    o.addComponent<DrawsProbe>();
    steps(1);
    ASSERT_EQ(physics.debugLines().size(), 1u);
    EXPECT_EQ(physics.debugLines()[0].to, Vec3(0, 0, 2));
    EXPECT_EQ(physics.debugLines()[0].color, (Color{1, 1, 0, 1}));
    // Three more frames draw three more lines; without clearing there would be four by now.
    steps(3);
    EXPECT_EQ(physics.debugLines().size(), 1u) << "cleared when a frame begins";
    // An inactive object gets no update, so the next frame clears the old line and nothing draws a
    // new one.
    o.setActive(false);
    steps(1);
    EXPECT_TRUE(physics.debugLines().empty());
}

}  // namespace
