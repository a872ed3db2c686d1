// Agents walking to destinations: arrival, detours around obstacles, unreachable destinations, and the state an
// agent reports before, during and after a walk.
#include "nav_test_world.h"

#include <cmath>

using namespace mg;
using namespace mg::test;

namespace {

// One walk over an empty floor. The name becomes part of the test's name, so it has to be unique
// and made of letters, digits and underscores.
struct ArrivalCase {
    const char* name;
    Vec3 start;
    Vec3 target;
    float stoppingDistance;
    bool autoBraking;
    float speed;
};

class AgentArrival : public NavWorld, public ::testing::WithParamInterface<ArrivalCase> {};

// With nothing in the way, the path is as long as the straight line, so the frame budget can be
// worked out from the case itself. An agent that crawls or circles near the target runs out of
// frames and fails, with the distance left in the message.
TEST_P(AgentArrival, WalksToAReachableTargetOnAFlatFloorAndStopsThere) {
    const ArrivalCase& c = GetParam();
    floor(nullptr, Vec3(0), 30, 30);
    NavMeshAgent& agent = agentAt(c.start);
    agent.stoppingDistance = c.stoppingDistance;
    agent.autoBraking = c.autoBraking;
    agent.speed = c.speed;
    ASSERT_TRUE(agent.setDestination(c.target));

    const float distance = flatDistance(c.start, c.target);
    const int frames = stepUntil([&] { return agent.hasArrived(); }, frameBudget(distance, c.speed, agent.acceleration));
    ASSERT_GT(frames, 0) << "did not arrive; " << agent.remainingDistance() << " left";

    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
    EXPECT_LE(agent.remainingDistance(), c.stoppingDistance + 1e-3f);
    // The distance is checked from both sides, so stopping early fails as well as overshooting. In
    // StopsShort the agent has to end near x = 5 - 1.5 = 3.5.
    EXPECT_NEAR(flatDistance(agent.gameObject().position(), c.target), c.stoppingDistance, 0.05f);
    EXPECT_NEAR(agent.gameObject().position().y, 0.0f, 0.01f) << "stands on the floor";
    // It stays put once there.
    const Vec3 there = agent.gameObject().position();
    world.stepFrames(30, kFrame);
    // Exact equality over 30 more frames rules out jitter around the target.
    EXPECT_EQ(agent.gameObject().position(), there);
    EXPECT_EQ(agent.velocity(), Vec3(0));
    EXPECT_TRUE(agent.hasPath()) << "the path is kept after arrival";
}

// The cases without braking arrive at full speed. At 6 units per second one frame covers 0.1,
// twice the 0.05 tolerance, so the last step has to be cut short to end at the right distance.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgentArrival,
    ::testing::Values(ArrivalCase{"Short", Vec3(0, 0, 0), Vec3(2, 0, 1), 0, true, 3.5f},
                      ArrivalCase{"Long", Vec3(-12, 0, -12), Vec3(12, 0, 11), 0, true, 3.5f},
                      ArrivalCase{"StopsShort", Vec3(-5, 0, 0), Vec3(5, 0, 0), 1.5f, true, 3.5f},
                      ArrivalCase{"NoBraking", Vec3(-5, 0, 3), Vec3(6, 0, -2), 0, false, 3.5f},
                      ArrivalCase{"NoBrakingStopsShort", Vec3(-5, 0, 3), Vec3(6, 0, -2), 2, false, 6},
                      ArrivalCase{"Slow", Vec3(0, 0, 0), Vec3(0, 0, 4), 0, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The two agents walk parallel lanes of 20 units, 6 apart, and differ only in autoBraking, so a
// difference in speed near the end comes from that flag.
TEST_F(NavWorld, AutoBrakingSlowsDownBeforeTheEndWhileNoBrakingKeepsTopSpeed) {
    floor(nullptr, Vec3(0), 30, 30);
    NavMeshAgent& braking = agentAt(Vec3(-10, 0, -3), nullptr, "Braking");
    NavMeshAgent& flatOut = agentAt(Vec3(-10, 0, 3), nullptr, "FlatOut");
    flatOut.autoBraking = false;
    braking.setDestination(Vec3(10, 0, -3));
    flatOut.setDestination(Vec3(10, 0, 3));
    // -1 marks a speed not sampled yet. Each one is taken once, in the first frame with less than
    // 0.3 left, because after arrival the velocity is zero and would spoil the flat-out reading.
    float brakingSpeedNearEnd = -1, flatOutSpeedNearEnd = -1;
    for (int i = 0; i < 600 && (brakingSpeedNearEnd < 0 || flatOutSpeedNearEnd < 0); ++i) {
        world.step(kFrame);
        if (brakingSpeedNearEnd < 0 && braking.remainingDistance() < 0.3f)
            brakingSpeedNearEnd = glm::length(braking.velocity());
        if (flatOutSpeedNearEnd < 0 && flatOut.remainingDistance() < 0.3f)
            flatOutSpeedNearEnd = glm::length(flatOut.velocity());
    }
    EXPECT_LT(brakingSpeedNearEnd, 2.5f);
    EXPECT_NEAR(flatOutSpeedNearEnd, flatOut.speed, 0.01f);
}

// Distance across from the footprint of the obstacle in the detour test (x in [-1, 1], z in [-2, 2]); 0 inside.
float fromFootprint(Vec3 p) {
    // Clamping the negative parts to zero leaves only the axes on which the point is outside. For
    // (3, 0, 0) the parts are 2 and -2, which gives 2; for (2, 0, 3) they are 1 and 1, which gives
    // about 1.41.
    return glm::length(glm::max(Vec2(std::fabs(p.x) - 1, std::fabs(p.z) - 2), Vec2(0)));
}

// The planned path is examined first and the walk itself afterwards, so a failure tells whether
// planning or following went wrong.
TEST_F(NavWorld, WalksAroundAnObstacleWithoutEnteringItsFootprint) {
    floor(nullptr, Vec3(0), 20, 20);
    obstacle(nullptr, Vec3(0), Vec3(2, 2, 4));
    NavMeshAgent& agent = agentAt(Vec3(-5, 0, 0));
    agent.setDestination(Vec3(5, 0, 0));
    world.step(kFrame);

    ASSERT_EQ(agent.pathStatus(), NavPathStatus::Complete);
    ASSERT_GE(agent.pathCorners().size(), 3u) << "the path bends around the obstacle";
    for (std::size_t i = 1; i < agent.pathCorners().size(); ++i) {
        // The corners can all lie outside the box while a leg runs straight through it, so the
        // middle of each leg is tested. A direct leg from (-5, 0, 0) to (5, 0, 0) has its middle
        // at the origin, where the distance is 0.
        const Vec3 mid = (agent.pathCorners()[i - 1] + agent.pathCorners()[i]) * 0.5f;
        EXPECT_GT(fromFootprint(mid), 0.2f) << "leg " << i << " crosses the obstacle";
    }
    // Going round by a corner near (1.4, 0, 2.4) takes about 11.5 units, so 10.5 separates a real
    // detour from a straight line even after the first frame's step.
    EXPECT_GT(agent.remainingDistance(), 10.0f + 0.5f) << "longer than the straight line through the box";

    float closest = 1e9f;
    const int frames = stepUntil(
        [&] {
            // The mesh keeps agentRadius (0.4) clear, less the outline simplification at the corners.
            const Vec3 p = agent.gameObject().position();
            EXPECT_GT(fromFootprint(p), 0.25f) << "at " << p.x << ", " << p.z;
            // The minimum over the whole walk is kept for the last check, which fails if the agent
            // passes the box at a needless distance.
            closest = std::min(closest, fromFootprint(p));
            return agent.hasArrived();
        },
        frameBudget(16, agent.speed, agent.acceleration));
    EXPECT_GT(frames, 0);
    EXPECT_LT(flatDistance(agent.gameObject().position(), Vec3(5, 0, 0)), 0.05f);
    EXPECT_LT(closest, 0.7f) << "it hugs the obstacle rather than taking a wide berth";
}

TEST_F(NavWorld, AnUnreachableDestinationGivesAPartialPathAndTheAgentStopsAtTheClosestPoint) {
    floor(nullptr, Vec3(0, 0, 0), 10, 10, "Island");       // x in [-5, 5]
    floor(nullptr, Vec3(12, 0, 0), 6, 6, "OtherIsland");   // x in [9, 15], beyond a 4 unit gap
    NavMeshAgent& agent = agentAt(Vec3(-2, 0, 1));
    agent.setDestination(Vec3(12, 0, 1));
    world.step(kFrame);
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
    EXPECT_TRUE(agent.hasPath());
    ASSERT_FALSE(agent.pathCorners().empty());
    const Vec3 end = agent.pathCorners().back();
    EXPECT_NEAR(end.x, 5 - 0.4f, 0.25f) << "the edge of the start island, less the agent radius";
    EXPECT_NEAR(end.z, 1, 0.25f);

    const int frames = stepUntil([&] { return agent.hasArrived(); }, frameBudget(8, agent.speed, agent.acceleration));
    ASSERT_GT(frames, 0);
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial) << "arriving does not make the path complete";
    EXPECT_LT(flatDistance(agent.gameObject().position(), end), 0.05f);
    EXPECT_LT(agent.gameObject().position().x, 5.0f) << "never leaves its island";
    world.stepFrames(20, kFrame);
    EXPECT_LT(flatDistance(agent.gameObject().position(), end), 0.05f);
}

// The target is 40 units above the floor. An invalid path and an idle agent both report 0
// remaining, but only the idle one counts as arrived, so a remaining distance of 0 alone does not
// mean success.
TEST_F(NavWorld, ADestinationFarFromAnyMeshIsInvalidAndTheAgentStays) {
    floor(nullptr, Vec3(0), 10, 10);
    NavMeshAgent& agent = agentAt(Vec3(1, 0, 1));
    agent.setDestination(Vec3(1, 40, 1));
    world.stepFrames(10, kFrame);
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Invalid);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_FALSE(agent.hasArrived());
    EXPECT_EQ(agent.gameObject().position(), Vec3(1, 0, 1));
}

TEST_F(NavWorld, AnAgentWithoutDestinationCountsAsArrived) {
    floor(nullptr, Vec3(0), 10, 10);
    NavMeshAgent& agent = agentAt(Vec3(1, 0, 1));
    // The first round runs before any frame and the second after one, so the idle state must be
    // the same before and after navigation has seen the agent.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(agent.remainingDistance(), 0.0f);
        EXPECT_FALSE(agent.pathPending());
        EXPECT_FALSE(agent.hasPath());
        EXPECT_TRUE(agent.hasArrived());
        EXPECT_EQ(agent.velocity(), Vec3(0));
        EXPECT_EQ(agent.destination(), agent.gameObject().position());
        world.step(kFrame);
    }
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_EQ(agent.gameObject().position(), Vec3(1, 0, 1)) << "an idle agent does not move its object";
}

// Planning is put off to the step. Until then the agent reports the straight line from -4 to 4 as
// its remaining distance and must not count as arrived, or code polling hasArrived right after a
// request would think the walk was over.
TEST_F(NavWorld, ARequestIsPendingUntilTheNextNavigationPass) {
    floor(nullptr, Vec3(0), 20, 20);
    NavMeshAgent& agent = agentAt(Vec3(-4, 0, 0));
    agent.setDestination(Vec3(4, 0, 0));
    EXPECT_TRUE(agent.pathPending());
    EXPECT_FALSE(agent.hasArrived());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 8.0f) << "straight-line estimate while pending";
    EXPECT_EQ(agent.destination(), Vec3(4, 0, 0));
    world.step(kFrame);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    // The agent already moves in the frame that plans the path, so the distance walked is added
    // back before comparing with 8.
    EXPECT_NEAR(agent.remainingDistance() + glm::distance(agent.gameObject().position(), Vec3(-4, 0, 0)), 8.0f, 0.2f);
}

// Sends the agent on its object from update, as game behaviours do.
class SendsEveryFrame : public Component {
public:
    Vec3 target{0};
    // The agent is looked up on every call, so this component needs a NavMeshAgent on the same
    // object.
    void update() override { getComponent<NavMeshAgent>()->setDestination(target); }
};

// This fixes the order inside a step: updates run before the navigation pass, so a request made in
// update is planned and walked without a frame of delay.
TEST_F(NavWorld, ARequestMadeInUpdateMovesTheAgentInTheSameFrame) {
    floor(nullptr, Vec3(0), 20, 20);
    NavMeshAgent& agent = agentAt(Vec3(-4, 0, 0));
    agent.gameObject().addComponent<SendsEveryFrame>().target = Vec3(4, 0, 0);
    world.step(kFrame);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_GT(agent.gameObject().position().x, -4.0f);
    EXPECT_GT(glm::length(agent.velocity()), 0.0f);
    // Asking again every frame keeps the speed: the agent is not restarted from rest each time.
    world.stepFrames(60, kFrame);
    EXPECT_NEAR(glm::length(agent.velocity()), agent.speed, 0.01f);
}

}  // namespace
