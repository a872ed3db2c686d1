// Characters on the navigation mesh: a walker sent to its goal once, and a patrol between points with its 4 s pause
// at each arrival, in order, at random (never the last point), or back to the first; and patrols with no or one
// point.
#include "mission/nm_move_to_des.h"
#include "mission/nm_patrol.h"
#include "mission/register_mission.h"
#include "platform/all/platform_types.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"

#include <gtest/gtest.h>

#include <set>

using namespace mg;

namespace {

// Sixty frames make one second of game time, which is how the frame counts below translate into
// the 4 s pause and the walking times.
constexpr float kFrame = 1.0f / 60.0f;

class Walkers : public ::testing::Test {
protected:
    void SetUp() override {
        installPlatformSystems(world);
        GameObject& floor = world.createObject("Floor");
        // The box is 1 unit high and centred half a unit down, so its top lies at y = 0, the
        // height of the goals and patrol points. It reaches from -15 to 15 in x and z, which holds
        // every position used here.
        floor.setPosition(Vec3(0, -0.5f, 0));
        Collider& c = floor.addComponent<Collider>();
        c.size = Vec3(30, 1, 30);
        c.isStatic = true;
    }
    GameObject& point(const std::string& name, Vec3 at) {
        GameObject& p = world.createObject(name);
        p.setPosition(at);
        return p;
    }
    // A character with an agent and an animator that has the floats "x" and "y"; `Behaviour` is added inactive
    // so that its fields can be set before it is created.
    template <class Behaviour>
    Behaviour& character(Vec3 at) {
        // The object is returned still inactive. The caller sets the behaviour's fields and then
        // activates it; activating first would let the behaviour start without its goal or points.
        GameObject& o = world.createObject("Character");
        o.setActive(false);
        o.setPosition(at);
        // The timing bounds in the tests below are worked out from this speed of 4 units a second.
        o.addComponent<NavMeshAgent>().speed = 4;
        AnimatorController controller;
        controller.parameters = {{"x", AnimatorParameterType::Float, {}}, {"y", AnimatorParameterType::Float, {}}};
        controller.layers = {AnimatorLayer{"Base", {AnimatorState{"Walk"}}, "", {}}};
        o.addComponent<Animator>().controller = controller;
        return o.addComponent<Behaviour>();
    }
    void step(int frames = 1) { world.stepFrames(frames, kFrame); }

    World world;
};

TEST_F(Walkers, AWalkerGoesToItsGoalWithItsVelocityOnItsAnimator) {
    GameObject& goal = point("Goal", Vec3(8, 0, 3));
    NM_MoveToDes& walker = character<NM_MoveToDes>(Vec3(-8, 0, -3));
    walker.goal = goal;
    walker.gameObject().setActive(true);
    const NavMeshAgent& agent = *walker.getComponent<NavMeshAgent>();
    const Animator& anim = *walker.getComponent<Animator>();
    bool moving = false;
    for (int i = 0; i < 600; ++i) {
        step();
        // The update runs before the agent moves: the animator holds the velocity of the frame before.
        const Vec3 before = agent.velocity();
        step();
        EXPECT_FLOAT_EQ(anim.getFloat("x"), before.x);
        EXPECT_FLOAT_EQ(anim.getFloat("y"), before.y) << "the y of the velocity, not its z";
        // Remembers that the agent has really been under way. Without it, an agent that counts as
        // arrived before its path is ready could end the loop at the start.
        moving = moving || magnitude(before) > 1;
        if (agent.hasArrived() && moving) break;
    }
    EXPECT_TRUE(moving);
    EXPECT_LT(distance(walker.gameObject().position(), goal.position()), 0.3f);
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(Walkers, AWalkerAuthoredDisabledWaitsAndSetsOutWhenFirstEnabled) {
    GameObject& goal = point("Goal", Vec3(8, 0, 3));
    NM_MoveToDes& walker = character<NM_MoveToDes>(Vec3(-8, 0, -3));
    walker.goal = goal;
    walker.setEnabled(false);
    walker.gameObject().setActive(true);
    const Vec3 start = walker.gameObject().position();
    // In these two seconds a walker at 4 units a second could cover about 8 units, so staying
    // within 0.01 shows that it was not sent at all.
    step(120);
    EXPECT_LT(distance(walker.gameObject().position(), start), 0.01f) << "held back while disabled";
    walker.setEnabled(true);
    // The way is 16 units in x and 6 in z, about 17.1 in a straight line, or 4.3 s at full speed.
    // The 300 frames give 5 s, leaving some time for speeding up and slowing down.
    step(300);
    EXPECT_LT(distance(walker.gameObject().position(), goal.position()), 0.3f);
    walker.setEnabled(false);
    walker.setEnabled(true);
    const NavMeshAgent& agent = *walker.getComponent<NavMeshAgent>();
    EXPECT_TRUE(agent.hasArrived()) << "enabled again, it is not sent a second time";
    EXPECT_EQ(world.errorCount(), 0u);
}

class Patrols : public Walkers {
protected:
    // Builds a patrol starting at (0, 0, -6) with points named P0, P1 and so on, in the order
    // given. Points and flags are set before activation, because the character is created inactive
    // for that purpose.
    NM_Patrol& patrol(std::vector<Vec3> at, bool inOrder, bool random) {
        NM_Patrol& p = character<NM_Patrol>(Vec3(0, 0, -6));
        for (std::size_t i = 0; i < at.size(); ++i) {
            std::string name = "P";  // appended: g++ 12 at -O3 reports a false -Wrestrict for "P" + std::to_string(i)
            name += std::to_string(i);
            p.points.push_back(point(name, at[i]));
        }
        p.MoveToStart = inOrder;
        p.isRandom = random;
        p.gameObject().setActive(true);
        return p;
    }
    struct Leg {
        int point;
        double at;  // game time of the request
    };
    // The legs the agent is sent on during `seconds`: a request made in a frame is still being planned after it.
    std::vector<Leg> legs(NM_Patrol& p, float seconds) {
        // Steps frame by frame and looks for a pending path, which marks the frame of a new
        // request, then finds which point the destination matches. Points must lie apart: two in
        // the same place would both be recorded for one request.
        std::vector<Leg> out;
        const NavMeshAgent& agent = *p.getComponent<NavMeshAgent>();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            step();
            if (!agent.pathPending()) continue;
            for (std::size_t k = 0; k < p.points.size(); ++k)
                if (distance(agent.destination(), p.points[k]->position()) < 1e-4f)
                    out.push_back({static_cast<int>(k), world.time().time});
        }
        return out;
    }
};

TEST_F(Patrols, InOrderItVisitsThePointsInTurnPausingFourSecondsAtEachArrival) {
    NM_Patrol& p = patrol({Vec3(-4, 0, 0), Vec3(4, 0, 0), Vec3(0, 0, 5)}, true, false);
    const std::vector<Leg> seen = legs(p, 30);
    ASSERT_GE(seen.size(), 4u);
    // With three points the expected order is 0, 1, 2 and then 0 again, so the fourth leg proves
    // the wrap-around.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(seen[i].point, static_cast<int>(i % 3)) << "leg " << i;
    EXPECT_NEAR(seen[0].at, 4.0, 0.05) << "the first move too waits 4 s";
    // The sides of the triangle are 8, 6.4 and 6.4 units long. The shortest takes about 1.6 s at
    // full speed, so consecutive requests must lie more than 5.5 s apart.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i].at - seen[i - 1].at, 4.0 + 1.5) << "a walk of at least 6 units at 4 u/s, then the pause";
}

TEST_F(Patrols, AtRandomItNeverPicksTheLastPoint) {
    NM_Patrol& p = patrol({Vec3(-3, 0, 0), Vec3(3, 0, 0), Vec3(0, 0, 4)}, false, true);
    std::set<int> picked;
    // A pause of 4 s and a walk of 6 units at most make a leg last around 6 s, so 90 s hold some
    // fifteen picks, enough for both allowed points to turn up.
    for (const Leg& leg : legs(p, 90)) picked.insert(leg.point);
    EXPECT_EQ(picked, (std::set<int>{0, 1}));
}

TEST_F(Patrols, WithNeitherFlagItKeepsReturningToTheFirstPoint) {
    NM_Patrol& p = patrol({Vec3(-3, 0, 0), Vec3(3, 0, 0)}, false, false);
    const std::vector<Leg> seen = legs(p, 20);
    ASSERT_GE(seen.size(), 1u);
    for (const Leg& leg : seen) EXPECT_EQ(leg.point, 0);
    EXPECT_EQ(p.nextPointIndex(), 0);
}

TEST_F(Patrols, WithoutPointsNoLegStarts) {
    NM_Patrol& p = patrol({}, true, true);
    // Ten seconds, more than twice the pause, so a first move that was merely delayed would have
    // been made by now.
    step(600);
    EXPECT_FALSE(p.getComponent<NavMeshAgent>()->hasDestination());
    EXPECT_FALSE(p.movePending());
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(Patrols, WithOnePointBothWaysGoThere) {
    for (bool random : {false, true}) {
        NM_Patrol& p = patrol({Vec3(5, 0, 5)}, true, random);
        // Five seconds, so the 4 s wait before the first move is over and the destination has been
        // set.
        step(300);
        const NavMeshAgent& agent = *p.getComponent<NavMeshAgent>();
        ASSERT_TRUE(agent.hasDestination()) << "random " << random;
        EXPECT_LT(distance(agent.destination(), Vec3(5, 0, 5)), 1e-4f);
        EXPECT_EQ(p.nextPointIndex(), 0) << "(0 + 1) modulo 1";
        // Both rounds share one world. The first patrol is switched off so that it does not walk
        // about beside the second, which heads for the same place.
        p.gameObject().setActive(false);
    }
    EXPECT_EQ(world.errorCount(), 0u);
}

// One call of patrolPointIndex() and its result: destPoint is the index the patrol has reached in
// its order, count the number of points, and expected is -1 where there is no point to go to.
struct IndexCase {
    bool random;
    int destPoint;
    int count;
    int expected;
};

TEST(PatrolPointIndex, TheNextPointByMode) {
    Random random(7);
    // Without random the given index comes back unchanged, as with 2 of 3 points. With random the
    // last point is left out, so 2 points leave only index 0, and a single point still gives 0
    // rather than -1.
    for (const IndexCase& c : {IndexCase{false, 0, 3, 0}, IndexCase{false, 2, 3, 2}, IndexCase{false, 0, 0, -1},
                               IndexCase{true, 0, 0, -1}, IndexCase{true, 0, 1, 0}, IndexCase{true, 1, 2, 0},
                               IndexCase{false, 0, 1, 0}})
        EXPECT_EQ(patrolPointIndex(c.random, c.destPoint, c.count, random), c.expected)
            << c.random << " " << c.destPoint << " " << c.count;
}

TEST(PatrolPointIndex, RandomPicksCoverEveryPointButTheLast) {
    Random random(3);
    std::set<int> seen;
    // 500 draws among four possible values make missing one practically impossible, and the fixed
    // seed gives the same draws on each run.
    for (int i = 0; i < 500; ++i) seen.insert(patrolPointIndex(true, 0, 5, random));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
