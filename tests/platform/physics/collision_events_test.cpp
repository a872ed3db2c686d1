// Solid contacts: a body falling onto a floor, what the Collision argument says, and leaving the contact.
#include "physics_fixture.h"

using namespace mg;
using namespace mg::test;

namespace {

// A crate whose underside starts 1.5 above the floor, with a log on both objects. Journal entries
// read as the receiver's label, the event and the name of the other object.
class FallingBox : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        ground = &floor(0);
        logOn(*ground, "floor");
        crate = &boxObject("Crate", Vec3(0, 2, 0), Vec3(1));
        rb = &body(*crate, true);
        logOn(*crate, "crate");
    }
    GameObject* ground = nullptr;
    GameObject* crate = nullptr;
    Rigidbody* rb = nullptr;
};

TEST_F(FallingBox, LandsOnTheFloorWithOneEnterThenStaysOnBothSides) {
    steps(100);  // 2 s: falls 1.5 units in about 0.55 s and rests
    EXPECT_NEAR(crate->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
    EXPECT_EQ(countOf("crate:collisionEnter:Floor"), 1);
    EXPECT_EQ(countOf("floor:collisionEnter:Crate"), 1);
    // No exit at all means the crate did not bounce clear of the floor on landing.
    EXPECT_EQ(countOf("crate:collisionExit:Floor"), 0) << ::testing::PrintToString(folded());
    // From the landing on, every step: the floor hears of the crate, then the crate of the floor.
    const auto& j = journal();
    // Landing leaves about 70 of the 100 steps with two entries each, so 40 is a loose lower
    // bound. It also guards the indexing below.
    ASSERT_GE(j.size(), 40u);
    EXPECT_EQ(j[0], "floor:collisionEnter:Crate");
    EXPECT_EQ(j[1], "crate:collisionEnter:Floor");
    // Even entries are the floor's and odd ones the crate's. A missed step on one side or a second
    // enter would break the alternation at the index printed.
    for (std::size_t i = 2; i < j.size(); ++i)
        ASSERT_EQ(j[i], i % 2 == 0 ? "floor:collisionStay:Crate" : "crate:collisionStay:Floor") << "entry " << i;
}

TEST_F(FallingBox, CollisionTellsEachSideTheOtherTheNormalThatPushesItAwayAndTheImpactSpeed) {
    steps(100);
    // The log keeps the arguments in order of arrival, so the front one is from the landing and
    // the back one from the last step at rest.
    const auto& onCrate = crate->getComponent<ContactLog>()->collisions;
    const auto& onFloor = ground->getComponent<ContactLog>()->collisions;
    ASSERT_FALSE(onCrate.empty());
    ASSERT_FALSE(onFloor.empty());
    const Collision& crateHit = onCrate.front();
    EXPECT_EQ(crateHit.gameObject.get(), ground);
    EXPECT_EQ(crateHit.collider.get(), ground->getComponent<Collider>());
    // The normal is given from the receiver's point of view, so the two sides get opposite signs
    // for the same contact.
    EXPECT_NEAR(crateHit.normal.y, 1.0f, 1e-3f) << "pushes the crate up";
    EXPECT_NEAR(onFloor.front().normal.y, -1.0f, 1e-3f) << "pushes the floor down";
    EXPECT_EQ(onFloor.front().gameObject.get(), crate);
    EXPECT_NEAR(crateHit.point.y, 0.0f, 0.05f);
    // Free fall from 1.5 units: about sqrt(2 * 9.81 * 1.5) = 5.4 at impact.
    EXPECT_NEAR(crateHit.relativeSpeed, 5.4f, 0.4f);
    EXPECT_LT(onCrate.back().relativeSpeed, 0.5f) << "resting: no relative motion";
}

TEST_F(FallingBox, LiftedOffTheFloorGivesAnExitOnBothSides) {
    steps(100);
    // Drops the landing and the stays, so the comparison below sees what the teleport caused and
    // nothing else. With gravity off and no velocity the crate stays where it is put.
    journal().clear();
    rb->useGravity = false;
    rb->setVelocity(Vec3(0));
    crate->setPosition(Vec3(0, 3, 0));  // a teleport
    steps(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"floor:collisionExit:Crate", "crate:collisionExit:Floor"}));
}

TEST_F(FallingBox, FloorMovedAwayUnderTheCrateLetsItFall) {
    steps(100);
    // Moved sideways at its old height. The crate is at rest by then and must start to fall
    // without being touched: in 0.5 s it drops about 1.2, from 0.5 to -0.7.
    ground->setPosition(Vec3(100, -0.5f, 0));
    steps(25);
    EXPECT_LT(crate->position().y, -0.5f);
    EXPECT_EQ(countOf("crate:collisionExit:Floor"), 1);
}

TEST_F(PhysicsTest, TwoDynamicBodiesReportTheirCollision) {
    GameObject& a = sphereObject("A", Vec3(-2, 0, 0), 0.5f);
    GameObject& b = sphereObject("B", Vec3(2, 0, 0), 0.5f);
    body(a).setVelocity(Vec3(4, 0, 0));
    body(b).setVelocity(Vec3(-4, 0, 0));
    logOn(a, "a");
    logOn(b, "b");
    // The surfaces are 3 apart and close at 8 per second, so they meet after about 0.375 s, near
    // step 19 of 40.
    steps(40);
    EXPECT_EQ(countOf("a:collisionEnter:B"), 1);
    EXPECT_EQ(countOf("b:collisionEnter:A"), 1);
    EXPECT_LT(a.position().x, b.position().x) << "they do not pass through each other";
    const Collision& hit = a.getComponent<ContactLog>()->collisions.front();
    EXPECT_NEAR(hit.relativeSpeed, 8.0f, 0.5f);
    // A is hit from its right, so the normal it receives points to -x.
    EXPECT_LT(hit.normal.x, -0.9f) << "pushes A back toward -x";
}

TEST_F(PhysicsTest, DynamicBodyRestsOnAStaticMeshFloor) {
    GameObject& ground = world.createObject("MeshFloor");
    auto& mesh = ground.addComponent<Collider>();
    mesh.shape = ColliderShape::Mesh;
    // Two triangles of three vertices, both wound so that their normals point up, toward the
    // falling ball.
    mesh.meshVertices = {Vec3(-10, 0, -10), Vec3(-10, 0, 10), Vec3(10, 0, 10),
                         Vec3(-10, 0, -10), Vec3(10, 0, 10),  Vec3(10, 0, -10)};
    GameObject& ball = sphereObject("Ball", Vec3(0, 2, 0), 0.5f);
    body(ball, true);
    logOn(ball, "ball");
    steps(100);
    EXPECT_NEAR(ball.position().y, 0.5f, 0.03f);
    // The ball comes down at the origin, on the diagonal the two triangles share, and that must
    // still count as one contact with one enter.
    EXPECT_EQ(countOf("ball:collisionEnter:MeshFloor"), 1);
}

}  // namespace
