// The player on foot: walls stop it, it slides, climbs small steps and walkable ramps, falls and lands, and walks
// through trigger volumes.
#include "physics_fixture.h"

#include <cmath>

using namespace mg;
using namespace mg::test;

namespace {

// Walks its character controller by `speed` every frame with gravity, as the player's movement does.
class Walker : public Component {
public:
    Vec3 speed{0, 0, 0};
    // Gravity comes with simpleMove, so a walker with zero speed still matters: it is what makes a
    // standing player fall and land.
    void update() override { getComponent<CharacterController>()->simpleMove(speed); }
};

// A player with its feet at the origin on a floor at height 0. No walker is attached yet; a test
// that wants gravity or motion calls walk() first. A step is 0.02 s, so 60 steps at speed 5 ask
// for 6 units.
class OnFoot : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        floor(0);
        cc = &character("Player", Vec3(0, 0, 0));
        player = &cc->gameObject();
    }
    Walker& walk(Vec3 speed) {
        Walker& w = player->addComponent<Walker>();
        w.speed = speed;
        return w;
    }
    // A ramp rising toward +x at `degrees`, its low edge at x = 1 on the floor.
    void ramp(float degrees) {
        const float length = 20;
        const float a = glm::radians(degrees);
        GameObject& r = world.createObject("Ramp");
        // Centre of a thin slab whose top surface passes through (1, 0, 0).
        const Vec3 along(std::cos(a), std::sin(a), 0);
        // The slab's own up direction, square to the slope. The centre is half a length up the
        // slope and half the thickness of 0.5 below the surface. At 20 degrees this gives about
        // (10.48, 3.19).
        const Vec3 up(-std::sin(a), std::cos(a), 0);
        r.setPosition(Vec3(1, 0, 0) + along * (length / 2) - up * 0.25f);
        // Turning about z lifts the +x end, which matches the direction used for the centre.
        r.setEulerAngles(Vec3(0, 0, degrees));
        box(r, Vec3(length, 0.5f, 6));
    }
    CharacterController* cc = nullptr;
    GameObject* player = nullptr;
};

TEST_F(OnFoot, StandsOnTheFloorAndIsGrounded) {
    walk(Vec3(0));
    steps(20);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(player->position().y, 0.0f, 0.03f);
    EXPECT_TRUE(hasFlag(cc->collisionFlags(), CollisionFlags::Below));
}

TEST_F(OnFoot, StandsAtTheSameHeightAllOverTheFloor) {
    walk(Vec3(0));
    // Every spot begins with a drop of 0.5, so the player has to land anew. The fall takes about
    // 0.32 s of the 0.6 s stepped. The rest height is the skin width to within 2 mm, tighter than
    // the other floor checks.
    for (float x : {0.0f, 3.0f, 7.5f, -12.0f, 19.0f}) {
        player->setPosition(Vec3(x, 0.5f, 0.3f * x));
        steps(30);
        EXPECT_TRUE(cc->isGrounded()) << x;
        EXPECT_NEAR(player->position().y, cc->skinWidth, 2e-3f) << x;
    }
}

TEST_F(OnFoot, WalksIntoAWallAndStopsAtIt) {
    boxObject("Wall", Vec3(3, 1.5f, 0), Vec3(1, 3, 10));  // face at x = 2.5
    walk(Vec3(5, 0, 0));
    steps(60);  // would travel 6 units
    // The position is the axis of the capsule, so it stops one radius (0.5) and the skin width
    // before the wall's face at 2.5.
    EXPECT_NEAR(player->position().x, 2.5f - 0.5f - cc->skinWidth, 0.02f);
    EXPECT_NEAR(player->position().z, 0.0f, 1e-3f);
    EXPECT_TRUE(hasFlag(cc->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(cc->isGrounded());
    // The velocity tells how far the controller really got, not the speed of 5 it keeps being
    // asked for.
    EXPECT_NEAR(cc->velocity().x, 0.0f, 0.05f) << "standing against the wall";
}

TEST_F(OnFoot, SlidesAlongAWallWhenWalkingIntoItAtAnAngle) {
    boxObject("Wall", Vec3(3, 1.5f, 0), Vec3(1, 3, 40));
    walk(Vec3(5, 0, 5));
    steps(60);
    EXPECT_NEAR(player->position().x, 2.5f - 0.5f - cc->skinWidth, 0.02f);
    // Unhindered, z would reach 5 · 1.2 = 6. The wall is 40 long, so its end at z = 20 stays out
    // of reach.
    EXPECT_GT(player->position().z, 5.0f) << "the z part of the walk goes on along the wall";
}

TEST_F(OnFoot, StopsInACorner) {
    boxObject("WallX", Vec3(3, 1.5f, 0), Vec3(1, 3, 10));
    boxObject("WallZ", Vec3(0, 1.5f, 3), Vec3(10, 3, 1));
    walk(Vec3(5, 0, 5));
    steps(60);
    // Both faces are at 2.5, so on each axis the stop is 2 less a small skin gap. Sliding off one
    // wall must not push the player into the other.
    EXPECT_NEAR(player->position().x, 1.98f, 0.02f);
    EXPECT_NEAR(player->position().z, 1.98f, 0.02f);
}

// The name becomes part of the test's name, so googletest needs it to be unique in the table and
// made of letters, digits or underscores.
struct StepCase {
    const char* name;
    float stepHeight;
    bool climbs;
};

class Steps : public OnFoot, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, WalkingAtAStep) {
    const StepCase& p = GetParam();
    // Placing the centre at half the height stands the step on the floor. It reaches from x = 2 to
    // 6, and 80 steps at speed 3 make 4.8 units, so a player that climbs is still on top at the
    // end.
    boxObject("Step", Vec3(4, p.stepHeight / 2, 0), Vec3(4, p.stepHeight, 10));  // near edge at x = 2
    walk(Vec3(3, 0, 0));
    steps(80);
    if (p.climbs) {
        EXPECT_GT(player->position().x, 3.0f);
        EXPECT_NEAR(player->position().y, p.stepHeight, 0.03f);
        EXPECT_TRUE(cc->isGrounded());
    } else {
        EXPECT_LT(player->position().x, 2.0f);
        EXPECT_NEAR(player->position().y, 0.0f, 0.03f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Steps,
                         ::testing::Values(StepCase{"Kerb", 0.15f, true}, StepCase{"Stair", 0.25f, true},
                                           StepCase{"KneeHigh", 0.5f, false}, StepCase{"Wall", 1.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The 40 and 60 degree rows lie on either side of the steepest slope the controller accepts.
struct RampCase {
    const char* name;
    float degrees;
    bool climbs;
};

class Ramps : public OnFoot, public ::testing::WithParamInterface<RampCase> {};

TEST_P(Ramps, WalkingUpASlope) {
    const RampCase& p = GetParam();
    ramp(p.degrees);
    walk(Vec3(3, 0, 0));
    steps(100);  // 6 units of walking
    // At 20 degrees a height of 1 is reached 1 / tan(20°), about 2.75 units past the ramp's foot
    // at x = 1, well within the 6 units walked.
    if (p.climbs) {
        EXPECT_GT(player->position().y, 1.0f);
        EXPECT_GT(player->position().x, 3.0f);
    } else {
        EXPECT_LT(player->position().y, 0.35f) << "no higher than one step";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Ramps,
                         ::testing::Values(RampCase{"Gentle20", 20, true}, RampCase{"Firm40", 40, true},
                                           RampCase{"Steep60", 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnFoot, FallsWithGravityAndLandsGrounded) {
    player->setPosition(Vec3(0, 5, 0));
    walk(Vec3(0));
    // After 0.2 s the fall speed is near 9.81 · 0.2 = 2, and about 0.2 of the 5 units are behind
    // it.
    steps(10);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(cc->velocity().y, -1.0f);
    steps(70);  // 5 units take about 1 s
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(player->position().y, 0.0f, 0.03f);
    EXPECT_NEAR(cc->velocity().y, 0.0f, 1e-3f);
}

TEST_F(OnFoot, WalksOffALedgeAndFalls) {
    boxObject("Ledge", Vec3(0, 1, 0), Vec3(2, 2, 2));  // top at y = 2, edge at x = 1
    player->setPosition(Vec3(0, 2, 0));
    walk(Vec3(3, 0, 0));
    // Ten steps cover 0.6 units, which is still short of the edge at x = 1.
    steps(10);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(player->position().y, 2.0f, 0.03f);
    steps(60);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(player->position().y, 0.0f, 0.03f);
    EXPECT_GT(player->position().x, 2.0f);
}

TEST_F(OnFoot, JumpIntoACeilingReportsAbove) {
    boxObject("Ceiling", Vec3(0, 3, 0), Vec3(10, 1, 10));  // underside at y = 2.5
    // A direct move() takes a distance, not a speed, and this one is a single unit up. The head
    // starts at 2, so half a unit less the skin width is all there is room for.
    const CollisionFlags flags = cc->move(Vec3(0, 1, 0));
    EXPECT_TRUE(hasFlag(flags, CollisionFlags::Above));
    EXPECT_NEAR(player->position().y, 0.5f - cc->skinWidth, 0.02f);
}

TEST_F(OnFoot, WalksThroughATriggerVolumeAndItReportsEnterAndExit) {
    // The zone spans x = 2.5 to 3.5. With a radius of 0.5 the player touches it from x = 2 to 4,
    // which at 0.06 per step is about 33 steps, enough for more than 10 stays.
    GameObject& zone = boxObject("Checkpoint", Vec3(3, 1, 0), Vec3(1, 2, 4), true);
    logOn(zone, "cp");
    logOn(*player, "player");
    walk(Vec3(3, 0, 0));
    steps(100);  // to x = 6
    EXPECT_GT(player->position().x, 5.5f) << "a trigger volume is no obstacle";
    EXPECT_EQ(countOf("cp:triggerEnter:Player"), 1);
    EXPECT_EQ(countOf("player:triggerEnter:Checkpoint"), 1);
    EXPECT_EQ(countOf("cp:triggerExit:Player"), 1);
    EXPECT_GT(countOf("cp:triggerStay:Player"), 10);
    EXPECT_EQ(countOf("player:triggerExit:Checkpoint"), 1);
}

TEST_F(OnFoot, IsPushedOutOfAColliderThatMovedIntoIt) {
    GameObject& door = boxObject("Door", Vec3(5, 1, 0), Vec3(1, 2, 2));
    walk(Vec3(0));
    steps(2);
    // The door's near face is now at x = 0.1 while the capsule reaches to 0.5. The player asks for
    // no motion, so it has to be moved by the overlap alone, back to about -0.4.
    door.setPosition(Vec3(0.6f, 1, 0));  // now overlaps the capsule by 0.4
    steps(3);
    EXPECT_LT(player->position().x, 0.6f - 0.5f - 0.5f + 0.01f);
}

TEST_F(OnFoot, DynamicBodiesAreObstacles) {
    GameObject& crate = boxObject("Crate", Vec3(3, 0.5f, 0), Vec3(1));
    body(crate, true);
    walk(Vec3(3, 0, 0));
    steps(60);
    // Compared with where the crate is now, since a dynamic body may have been shifted. Half the
    // crate and the radius make 1, with 0.1 to spare.
    EXPECT_LT(player->position().x, crate.position().x - 0.9f);
}

TEST_F(OnFoot, ColliderChildrenOfThePlayerAreNotObstaclesToIt) {
    GameObject& hand = world.createObject("Hand", player);
    // The box spans x = 0.55 to 0.85, just ahead of the capsule and in its way. Treated as an
    // obstacle it would keep the player from covering the full 20 · 0.06 = 1.2 units.
    hand.setLocalPosition(Vec3(0.7f, 1, 0));
    box(hand, Vec3(0.3f));
    walk(Vec3(3, 0, 0));
    steps(20);
    EXPECT_NEAR(player->position().x, 1.2f, 0.02f);
}

TEST_F(OnFoot, BadMotionIsRefused) {
    steps(1);
    EXPECT_EQ(cc->move(Vec3(NAN, 0, 0)), CollisionFlags::None);
    EXPECT_TRUE(world.log().contains("not finite"));
    // No walker is attached, so nothing but move() could change the position and it can be
    // compared exactly.
    EXPECT_EQ(player->position(), Vec3(0));
    player->setActive(false);
    cc->move(Vec3(1, 0, 0));
    EXPECT_TRUE(world.log().contains("inactive or disabled character controller"));
    EXPECT_EQ(player->position(), Vec3(0));
}

TEST_F(OnFoot, ScaledPlayerHasAScaledCapsule) {
    boxObject("Wall", Vec3(3, 1.5f, 0), Vec3(1, 3, 10));
    // Width and depth are doubled and the height is kept, so just the radius grows.
    player->setLocalScale(Vec3(2, 1, 2));  // radius 1
    walk(Vec3(5, 0, 0));
    steps(60);
    EXPECT_NEAR(player->position().x, 2.5f - 1.0f - cc->skinWidth, 0.02f);
}

TEST_F(OnFoot, ARigidbodyNextToTheControllerIsIgnoredWithAWarning) {
    Rigidbody& rb = body(*player, true);
    steps(20);
    EXPECT_NEAR(player->position().y, 0.0f, 0.03f) << "gravity does not pull it through the floor";
    EXPECT_EQ(rb.velocity(), Vec3(0));
    // The warning comes once, not on each of the 20 steps.
    EXPECT_EQ(world.log().count("a rigidbody next to a character controller is ignored"), 1u);
}

TEST(OnFootWithoutPhysics, MoveJustTranslates) {
    // A plain world without the physics set-up: move() has nothing to collide with and adds the
    // whole vector, and there is no ground to stand on.
    World w;
    GameObject& o = w.createObject("Player");
    auto& cc = o.addComponent<CharacterController>();
    cc.move(Vec3(1, 2, 3));
    EXPECT_EQ(o.position(), Vec3(1, 2, 3));
    EXPECT_FALSE(cc.isGrounded());
}

}  // namespace
