// A character standing still in a world where nothing changed takes its last move's result again instead of
// sweeping: it must end exactly where the sweeps would have put it, and sweep again as soon as anything it could
// touch changes.
#include "physics_fixture.h"

#include <cstring>

using namespace mg;
using namespace mg::test;

namespace {

class StillWalker : public Component {
public:
    Vec3 speed{0, 0, 0};
    void update() override { getComponent<CharacterController>()->simpleMove(speed); }
};

bool sameVecBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class StandingStill : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        ground = &floor(0);
        cc = &character("Player", Vec3(0, 0.3f, 0));
        player = &cc->gameObject();
        walker = &player->addComponent<StillWalker>();
        steps(60);  // landed, and the broadphase has settled
        ASSERT_TRUE(cc->isGrounded());
    }
    // Queries made by the next `n` frames.
    std::int64_t queriesOver(int n) {
        const std::int64_t before = physics.queryCount();
        steps(n);
        return physics.queryCount() - before;
    }

    GameObject* ground = nullptr;
    CharacterController* cc = nullptr;
    GameObject* player = nullptr;
    StillWalker* walker = nullptr;
};

TEST_F(StandingStill, MakesNoQueriesWhileNothingChanges) {
    const Vec3 resting = player->position();
    EXPECT_EQ(queriesOver(30), 0);
    EXPECT_TRUE(sameVecBits(player->position(), resting));
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(hasFlag(cc->collisionFlags(), CollisionFlags::Below));
    EXPECT_EQ(cc->velocity(), Vec3(0));
}

TEST_F(StandingStill, SweepsAgainWhenTheInputOrItsOwnSettingsChange) {
    walker->speed = Vec3(1, 0, 0);
    EXPECT_GT(queriesOver(1), 0) << "walking";
    walker->speed = Vec3(0);
    steps(10);
    cc->skinWidth = 0.05f;
    EXPECT_GT(queriesOver(1), 0) << "another skin width";
    steps(10);
    cc->center = Vec3(0, 1.2f, 0);  // the capsule 0.2 higher on the object: it hangs in the air
    EXPECT_GT(queriesOver(1), 0) << "another center";
    steps(30);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(player->position().y, -0.2f + cc->skinWidth, 2e-3f) << "came down onto the floor";
    cc->stepOffset = 0.2f;
    EXPECT_GT(queriesOver(1), 0) << "another step offset";
}

TEST_F(StandingStill, FallsWhenTheFloorIsLoweredUnderIt) {
    ground->setPosition(ground->position() - Vec3(0, 1, 0));
    steps(60);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(player->position().y, -1 + cc->skinWidth, 2e-3f);
}

TEST_F(StandingStill, IsPushedOutWhenABoxMovesIntoIt) {
    GameObject& crate = boxObject("Crate", Vec3(5, 1, 0), Vec3(1, 2, 1));
    steps(10);
    EXPECT_EQ(queriesOver(5), 0) << "a box at rest far away changes nothing";
    crate.setPosition(Vec3(0.8f, 1, 0));  // its face at x = 0.3, inside the capsule of radius 0.5
    steps(1);
    EXPECT_LT(player->position().x, 0.3f - 0.5f + 1e-3f);
}

TEST_F(StandingStill, FallsWhenTheFloorLeavesEveryLayer) {
    // Queries consider layers 0 to 31 only: a floor on layer 40 is passed through.
    ground->setLayer(40);
    steps(30);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(player->position().y, -0.5f);
}

TEST_F(StandingStill, FallsWhenTheFloorIsSwitchedOff) {
    ground->setActive(false);
    steps(30);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(player->position().y, -0.5f);
}

// The same scene twice, with a trigger volume in the character's way (queries of the character skip triggers): in
// the second it moves a little every frame, so the character sweeps every frame; both characters go through
// exactly the same positions.
TEST(StandingStillOrSweeping, GivesTheSameResultBitForBit) {
    struct Scene {
        World world;
        PhysicsSystem& physics = installPhysics(world);
        GameObject* player = nullptr;
        GameObject* volume = nullptr;
        StillWalker* walker = nullptr;
        Scene() {
            registerPhysicsTypes();
            GameObject& ground = world.createObject("Floor");
            ground.setPosition(Vec3(0, -0.5f, 0));
            ground.addComponent<Collider>().size = Vec3(40, 1, 40);
            GameObject& step = world.createObject("Step");
            step.setPosition(Vec3(0.9f, 0.1f, 0));
            step.addComponent<Collider>().size = Vec3(1, 0.2f, 1);
            player = &world.createObject("Player");
            player->setPosition(Vec3(0, 0.7f, 0.1f));
            player->addComponent<CharacterController>().center = Vec3(0, 1, 0);
            walker = &player->addComponent<StillWalker>();
            volume = &world.createObject("Volume");
            volume->setPosition(Vec3(0.3f, 1, 0));
            auto& trigger = volume->addComponent<Collider>();
            trigger.size = Vec3(0.4f, 0.4f, 0.4f);
            trigger.isTrigger = true;
        }
    };
    Scene quiet, busy;
    std::int64_t quietQueries = 0, busyQueries = 0;
    for (int frame = 0; frame < 240; ++frame) {
        // Walk onto the edge of the step, stand, walk back, stand.
        const Vec3 speed = frame < 40 ? Vec3(1, 0, 0) : frame >= 120 && frame < 150 ? Vec3(-1, 0, 0) : Vec3(0);
        quiet.walker->speed = busy.walker->speed = speed;
        busy.volume->setPosition(Vec3(0.3f + 0.001f * static_cast<float>(frame % 2), 1, 0));
        const std::int64_t q0 = quiet.physics.queryCount(), b0 = busy.physics.queryCount();
        quiet.world.step(kStep);
        busy.world.step(kStep);
        quietQueries += quiet.physics.queryCount() - q0;
        busyQueries += busy.physics.queryCount() - b0;
        ASSERT_TRUE(sameVecBits(quiet.player->position(), busy.player->position())) << "frame " << frame;
    }
    EXPECT_LT(quietQueries, busyQueries / 2) << "the quiet scene skipped most of its sweeps";
}

TEST_F(StandingStill, KeepsSkippingWhileThingsMoveOutOfItsReach) {
    GameObject& crate = boxObject("Crate", Vec3(5, 1, 0), Vec3(1, 2, 1));
    body(crate).isKinematic = true;  // a mover the broadphase keeps among its moving proxies
    GameObject& other = boxObject("Other", Vec3(-5, 1, 0), Vec3(1, 2, 1));
    body(other).isKinematic = true;
    steps(5);
    const std::int64_t before = physics.queryCount();
    for (int i = 0; i < 30; ++i) {
        crate.setPosition(Vec3(5, 1, 0.01f * static_cast<float>(i)));
        other.setPosition(Vec3(-5, 1, 0.01f * static_cast<float>(i)));
        steps(1);
    }
    EXPECT_EQ(physics.queryCount(), before);
    crate.setPosition(Vec3(0.8f, 1, 0));  // into the capsule: it sweeps and is pushed out
    steps(1);
    EXPECT_GT(physics.queryCount(), before);
    EXPECT_LT(player->position().x, 0.3f - 0.5f + 1e-3f);
}

TEST(QueryRevision, NeverRepeatsAcrossPhysicsWorlds) {
    registerPhysicsTypes();
    World a, b;
    PhysicsSystem& pa = installPhysics(a);
    PhysicsSystem& pb = installPhysics(b);
    EXPECT_NE(pa.queryRevision(), pb.queryRevision());
}

TEST(QueryRevision, ChangesWhileADynamicBodyFallsAndStaysOnceAllIsStill) {
    registerPhysicsTypes();
    World world;
    PhysicsSystem& physics = installPhysics(world);
    GameObject& ground = world.createObject("Floor");
    ground.setPosition(Vec3(0, -0.5f, 0));
    ground.addComponent<Collider>().size = Vec3(10, 1, 10);
    for (int i = 0; i < 10; ++i) world.step(kStep);
    const std::uint64_t still = physics.queryRevision();
    world.step(kStep);
    EXPECT_EQ(physics.queryRevision(), still) << "static scenery only";

    GameObject& ball = world.createObject("Ball");
    ball.setPosition(Vec3(0, 5, 0));
    ball.addComponent<Collider>().shape = ColliderShape::Sphere;
    ball.addComponent<Rigidbody>();
    EXPECT_NE(physics.queryRevision(), still) << "a new collider";
    std::uint64_t last = physics.queryRevision();
    for (int i = 0; i < 5; ++i) {
        world.step(kStep);
        const std::uint64_t now = physics.queryRevision();
        EXPECT_NE(now, last) << "falling, step " << i;
        last = now;
    }
}

}  // namespace
