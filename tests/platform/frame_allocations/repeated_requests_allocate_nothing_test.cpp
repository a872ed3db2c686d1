// Work a level repeats while it runs (a routine started every few seconds, an agent sent to its next point)
// allocates nothing once it has been done once: routine frames are reused, and an agent re-plans into the path
// storage it already has.
#include "allocation_counter.h"
#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "tests/platform/nav/nav_test_world.h"

#include <gtest/gtest.h>

#include <array>

using namespace mg;
using namespace mg::test;

namespace {

// Starts a short timed routine whenever the last one has ended, as a spawner or a patrol does.
class Repeater : public Component {
public:
    void update() override {
        if (busy) return;
        busy = true;
        startRoutine(waitThenCount());
    }
    Routine waitThenCount() {
        co_await waitSeconds(0.05f);
        ++finished;
        busy = false;
    }
    bool busy = false;
    int finished = 0;
};

// Allocations made by `frames` frames of `world`.
long allocationsOver(World& world, int frames) {
    const long before = heapAllocations();
    world.stepFrames(frames, kFrame);
    return heapAllocations() - before;
}

TEST(RepeatedRoutines, ARoutineStartedAgainAndAgainAllocatesNothingAfterItsFirstRun) {
    World world;
    Repeater& repeater = world.createObject("Repeater").addComponent<Repeater>();
    world.stepFrames(30, kFrame);
    ASSERT_GE(repeater.finished, 2);
    const int before = repeater.finished;
    EXPECT_EQ(allocationsOver(world, 600), 0);
    EXPECT_GE(repeater.finished - before, 100) << "the routine kept running";
}

class RepathingAgent : public NavWorld {};

TEST_F(RepathingAgent, AnAgentSentToNewPointsAgainAndAgainAllocatesNothingAfterWarmUp) {
    floor(nullptr, Vec3(0), 40, 40);
    obstacle(nullptr, Vec3(0, 0, 0), Vec3(4, 2, 12));  // paths between the points bend around it
    NavMeshAgent& agent = agentAt(Vec3(-12, 0, 0));
    const std::array<Vec3, 4> points{Vec3(12, 0, 3), Vec3(-12, 0, -5), Vec3(10, 0, -9), Vec3(-11, 0, 8)};
    std::size_t next = 0;
    int legs = 0;
    bool bent = false;
    // Sends the agent on a leg, walks a few frames of it, and returns the allocations of the whole leg.
    auto leg = [&] {
        const long before = heapAllocations();
        EXPECT_TRUE(agent.setDestination(points[next]));
        next = (next + 1) % points.size();
        world.stepFrames(20, kFrame);
        const long made = heapAllocations() - before;
        EXPECT_FALSE(agent.pathPending());
        EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
        bent = bent || agent.pathCorners().size() > 2;
        ++legs;
        return made;
    };
    for (int i = 0; i < 8; ++i) leg();  // the mesh build and the longest path the agent holds
    long made = 0;
    for (int i = 0; i < 40; ++i) made += leg();
    EXPECT_EQ(made, 0) << "over " << legs << " legs";
    EXPECT_TRUE(bent) << "the paths turned corners";
}

TEST_F(RepathingAgent, ReplanningIntoTheAgentsOwnPathGivesTheSamePathAsAFreshQuery) {
    floor(nullptr, Vec3(0), 40, 40);
    obstacle(nullptr, Vec3(0, 0, 0), Vec3(4, 2, 12));
    NavMeshAgent& agent = agentAt(Vec3(-12, 0, 0));
    for (const Vec3 target : {Vec3(12, 0, 3), Vec3(-12, 0, -5), Vec3(10, 0, -9)}) {
        ASSERT_TRUE(agent.setDestination(target));
        world.step(kFrame);
        ASSERT_FALSE(agent.pathPending());
        ASSERT_FALSE(agent.pathCorners().empty());
        // Planned from where the agent stood when it planned: the first corner.
        const NavPath fresh = nav.calculatePath(agent.pathCorners().front(), target);
        EXPECT_EQ(agent.pathStatus(), fresh.status);
        ASSERT_EQ(agent.pathCorners().size(), fresh.corners.size());
        for (std::size_t i = 0; i < fresh.corners.size(); ++i)
            EXPECT_LT(glm::distance(agent.pathCorners()[i], fresh.corners[i]), 0.01f) << "corner " << i;
    }
}

}  // namespace
