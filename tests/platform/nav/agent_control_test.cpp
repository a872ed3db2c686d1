// Controlling a walking agent: stop and resume, warp, speed changes, rotation, time scale, disabling, and
// transform writes made by other code.
#include "nav_test_world.h"

#include "platform/math/mathf.h"

#include <cmath>

using namespace mg;
using namespace mg::test;

namespace {

// A 30 x 30 floor and an agent walking from (-10, 0, 0) toward (10, 0, 0), already up to speed.
class WalkingAgent : public NavWorld {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so each test can rely on an agent
    // that has already covered more than 2 units in its first 60 frames (one second). The fixture
    // is built anew for every test, so no walk carries over into the next.
    void SetUp() override {
        NavWorld::SetUp();
        floor(nullptr, Vec3(0), 30, 30);
        agent = &agentAt(Vec3(-10, 0, 0));
        agent->setDestination(target);
        world.stepFrames(60, kFrame);
        ASSERT_GT(agent->gameObject().position().x, -8.0f) << "walking";
    }
    Vec3 position() const { return agent->gameObject().position(); }
    // The budget is worked out for 30 units, while the longest walk asked of it here is under 20,
    // so detours and restarts from rest still fit. The result is the number of frames, or -1 when
    // time runs out, which is why callers check for more than 0.
    int walkToEnd() { return stepUntil([&] { return agent->hasArrived(); }, frameBudget(30, agent->speed, agent->acceleration)); }

    NavMeshAgent* agent = nullptr;
    const Vec3 target{10, 0, 0};
};

// Positions are compared exactly while stopped, so even a tiny drift over the 45 frames fails. The
// stopped agent must not report arrival, since its path and the rest of the way are still there,
// and one frame after resume has to be enough to move it on without a new destination.
TEST_F(WalkingAgent, StopHoldsItInPlaceAndResumeWalksOnToTheDestination) {
    agent->stop();
    EXPECT_TRUE(agent->isStopped());
    const Vec3 held = position();
    world.stepFrames(45, kFrame);
    EXPECT_EQ(position(), held);
    EXPECT_EQ(agent->velocity(), Vec3(0));
    EXPECT_TRUE(agent->hasPath()) << "stopping keeps the path";
    EXPECT_FALSE(agent->hasArrived());

    agent->resume();
    EXPECT_FALSE(agent->isStopped());
    world.step(kFrame);
    EXPECT_GT(position().x, held.x);
    EXPECT_GT(walkToEnd(), 0);
    EXPECT_LT(flatDistance(position(), target), 0.05f);
}

// The warp point lies 0.5 above the floor to show that the agent is set down on the mesh. No frame
// is stepped before the path is checked, so warp itself must plan again towards the kept
// destination. The new path is sqrt(8 * 8 + 6 * 6) = 10 units long.
TEST_F(WalkingAgent, WarpPlacesItOnTheMeshAtRestAndItCarriesOnToTheDestination) {
    EXPECT_TRUE(agent->warp(Vec3(2, 0.5f, 6)));
    EXPECT_LT(flatDistance(position(), Vec3(2, 0, 6)), 0.01f);
    EXPECT_NEAR(position().y, 0.0f, 0.01f) << "put down on the floor";
    EXPECT_EQ(agent->velocity(), Vec3(0));
    EXPECT_FALSE(agent->pathPending());
    ASSERT_FALSE(agent->pathCorners().empty());
    EXPECT_LT(flatDistance(agent->pathCorners().front(), Vec3(2, 0, 6)), 0.05f) << "the path starts at the warp point";
    EXPECT_NEAR(agent->remainingDistance(), flatDistance(Vec3(2, 0, 6), target), 0.2f);
    EXPECT_GT(walkToEnd(), 0);
    EXPECT_LT(flatDistance(position(), target), 0.05f);
}

// The floor ends at 15 in x and z, so (50, 0, 50) is far from any mesh. The false result reports
// the missing mesh, not a refused move: the object is still placed there exactly, and later frames
// must not drag it back.
TEST_F(WalkingAgent, WarpAwayFromTheMeshPutsTheObjectThereAndReportsFalse) {
    EXPECT_FALSE(agent->warp(Vec3(50, 0, 50)));
    EXPECT_EQ(position(), Vec3(50, 0, 50));
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Invalid);
    world.stepFrames(10, kFrame);
    EXPECT_EQ(position(), Vec3(50, 0, 50));
}

// The first bound allows a single frame of walking away from the written position, so an agent
// that put its own remembered position back would fail by several units. The z check then needs
// that one frame to bring it closer to the destination already.
TEST_F(WalkingAgent, ADirectTransformWriteIsRespectedAndTheAgentWalksOnFromThere) {
    agent->gameObject().setPosition(Vec3(0, 0, 8));
    world.step(kFrame);
    EXPECT_LT(flatDistance(position(), Vec3(0, 0, 8)), agent->speed * kFrame + 0.01f) << "not pulled back";
    EXPECT_LT(position().z, 8.0f) << "heading for the destination from the new place";
    EXPECT_GT(walkToEnd(), 0);
    EXPECT_LT(flatDistance(position(), target), 0.05f);
}

// Pushes its object sideways a little every frame, as a script steering a character by hand does.
class Nudges : public Component {
public:
    // At 60 frames a second this adds up to 1.2 units per second along z, across the agent's path
    // along x.
    void update() override { gameObject().translate(Vec3(0, 0, 0.02f), false); }
};

// The two movements must add up: half a second at full speed along x, and 30 * 0.02 = 0.6 along z.
// The measurement starts after SetUp's walk, so the time spent getting up to speed does not reduce
// the expected distance.
TEST_F(WalkingAgent, AScriptNudgingTheObjectEveryFrameDoesNotHoldTheAgentBack) {
    agent->gameObject().addComponent<Nudges>();
    const float x = position().x;
    world.stepFrames(30, kFrame);
    EXPECT_NEAR(position().x - x, agent->speed * 30 * kFrame, 0.05f) << "full speed along its path";
    EXPECT_NEAR(position().z, 30 * 0.02f, 0.05f) << "and every nudge is kept";
}

// Disabling drops the velocity to zero but keeps the path, so enabling is enough to walk on, with
// no second setDestination.
TEST_F(WalkingAgent, ADisabledAgentKeepsItsPathButDoesNotMoveUntilEnabledAgain) {
    agent->setEnabled(false);
    const Vec3 held = position();
    world.stepFrames(30, kFrame);
    EXPECT_EQ(position(), held);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->velocity(), Vec3(0));

    agent->setEnabled(true);
    world.step(kFrame);
    EXPECT_GT(position().x, held.x);
    EXPECT_GT(walkToEnd(), 0);
}

// The request is accepted while the object is inactive but stays pending through all 20 frames,
// and the first frame after reactivation answers it. Arriving at (0, 0, 10) shows that it replaced
// the destination given in SetUp.
TEST_F(WalkingAgent, AnInactiveObjectDoesNotMoveAndARequestWaitsForItToComeBack) {
    agent->gameObject().setActive(false);
    agent->setDestination(Vec3(0, 0, 10));
    const Vec3 held = position();
    world.stepFrames(20, kFrame);
    EXPECT_EQ(position(), held);
    EXPECT_TRUE(agent->pathPending());
    agent->gameObject().setActive(true);
    world.step(kFrame);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_GT(stepUntil([&] { return agent->hasArrived(); }, 600), 0);
    EXPECT_LT(flatDistance(position(), Vec3(0, 0, 10)), 0.05f);
}

// At scale zero the frames are still stepped, so this catches movement that ignores the scaled
// time. The exact comparison leaves no room for a small creep.
TEST_F(WalkingAgent, TimeScaleZeroFreezesItAndTimeScaleOneLetsItGoOn) {
    world.setTimeScale(0);
    const Vec3 held = position();
    world.stepFrames(60, kFrame);
    EXPECT_EQ(position(), held);
    world.setTimeScale(1);
    world.step(kFrame);
    EXPECT_GT(position().x, held.x);
}

// Both frames are taken at cruising speed on a straight stretch along x. While the agent was still
// accelerating, the second frame would cover more than half of the first and the comparison would
// mean nothing.
TEST_F(WalkingAgent, TimeScaleSlowsItDown) {
    const Vec3 a = position();
    world.step(kFrame);
    const float normal = position().x - a.x;
    world.setTimeScale(0.5f);
    const Vec3 b = position();
    world.step(kFrame);
    EXPECT_NEAR(position().x - b.x, normal * 0.5f, 1e-4f);
}

// In contrast to stop, the destination goes too. With nowhere left to go the agent counts as
// arrived, whereas a stopped agent does not.
TEST_F(WalkingAgent, ResetPathForgetsTheDestinationAndStops) {
    agent->resetPath();
    const Vec3 held = position();
    world.stepFrames(10, kFrame);
    EXPECT_EQ(position(), held);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->hasDestination());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_TRUE(agent->hasArrived());
}

// Top speeds in units per second, set before the walk starts and again in the middle of it.
struct SpeedCase {
    float before, after;
};

class SpeedChange : public NavWorld, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedChange, TakesEffectAtOnceUpToTheAccelerationLimit) {
    // The floor is long enough that braking for the end never mixes with the speed change: 150
    // frames are 2.5 seconds, at most 12.5 units at speed 5, out of a walk of 56.
    floor(nullptr, Vec3(0), 60, 10);
    NavMeshAgent& agent = agentAt(Vec3(-28, 0, 0));
    agent.speed = GetParam().before;
    agent.setDestination(Vec3(28, 0, 0));
    world.stepFrames(90, kFrame);
    EXPECT_NEAR(glm::length(agent.velocity()), GetParam().before, 1e-3f);

    agent.speed = GetParam().after;
    float previous = glm::length(agent.velocity());
    for (int i = 0; i < 60; ++i) {
        world.step(kFrame);
        const float now = glm::length(agent.velocity());
        // Taking the absolute difference applies the acceleration limit to slowing down as well as
        // to speeding up. The 1e-3 only absorbs rounding.
        EXPECT_LE(std::fabs(now - previous), agent.acceleration * kFrame + 1e-3f) << "frame " << i;
        previous = now;
    }
    // One second has passed since the change, so the largest one, from 5 to 1.5, needs an
    // acceleration of at least about 3.5 to finish in time. Lowering the default below that breaks
    // this check.
    EXPECT_NEAR(glm::length(agent.velocity()), GetParam().after, 1e-3f);
}

// One rise, one drop, and a change of only 0.1, which must settle on the new speed without
// swinging past it.
INSTANTIATE_TEST_SUITE_P(Cases, SpeedChange,
                         ::testing::Values(SpeedCase{2, 5}, SpeedCase{5, 1.5f}, SpeedCase{3.5f, 3.6f}));

// A path with a bend: around a wall from (-6, 0, 0) to (6, 0, 0).
class BendingWalk : public NavWorld {
protected:
    // The wall covers x from -0.5 to 0.5 and z from -6 to 4, so it cuts the straight line at z =
    // 0. Both ends leave a way through, and the one at z = 4 is the shorter.
    void SetUp() override {
        NavWorld::SetUp();
        floor(nullptr, Vec3(0), 20, 20);
        obstacle(nullptr, Vec3(0, 0, -1), Vec3(1, 2, 10));
    }
};

// The rotation is compared inside the stepping condition, that is after every frame, so a turn
// that is undone later is caught too. At least three corners prove that the path did bend and gave
// the agent a reason to turn.
TEST_F(BendingWalk, WithUpdateRotationOffTheObjectsRotationNeverChanges) {
    NavMeshAgent& agent = agentAt(Vec3(-6, 0, 0));
    agent.updateRotation = false;
    const Quat authored = quatFromEuler(0, 90, 0);
    agent.gameObject().setRotation(authored);
    agent.setDestination(Vec3(6, 0, 0));
    int frames = stepUntil(
        [&] {
            EXPECT_EQ(agent.gameObject().rotation(), authored);
            return agent.hasArrived();
        },
        frameBudget(25, agent.speed, agent.acceleration));
    EXPECT_GT(frames, 0);
    EXPECT_GE(agent.pathCorners().size(), 3u);
}

TEST_F(BendingWalk, WithUpdateRotationOnTheObjectTurnsToFaceItsMotionAtTheAngularSpeed) {
    NavMeshAgent& agent = agentAt(Vec3(-6, 0, 0));
    // Starting turned well away from the way it will walk makes the turn last many frames, so the
    // limit on each frame is really tested.
    agent.gameObject().setRotation(quatFromEuler(0, 180, 0));  // facing -Z
    agent.setDestination(Vec3(6, 0, 0));
    Quat previous = agent.gameObject().rotation();
    float aligned = 0;
    for (int i = 0; i < 300 && !agent.hasArrived(); ++i) {
        world.step(kFrame);
        const Quat now = agent.gameObject().rotation();
        EXPECT_LE(angle(previous, now), agent.angularSpeed * kFrame + 0.01f);
        previous = now;
        EXPECT_NEAR(up(now).y, 1.0f, 1e-4f) << "turns about world up only";
        const Vec3 v = agent.velocity();
        // The heading is only sampled above 1 unit per second, where the direction of motion is
        // well defined, and the last such sample counts. Starting from 0 makes a walk that never
        // gets that fast fail. The final 0.95 allows about 18 degrees between facing and motion.
        if (glm::length(v) > 1) aligned = glm::dot(forward(now), glm::normalize(Vec3(v.x, 0, v.z)));
    }
    EXPECT_GT(aligned, 0.95f) << "faces its motion once it had time to turn";
}

}  // namespace
