// Walkers on the navigation mesh and the 2D patrol: sent to a goal, started by the start button, following a
// target, wandering between targets with pauses, and patrolling toward one random spot.
#include "props_fixture.h"

#include "mission/nm_move_to_des.h"
#include "mission/nm_patrol.h"
#include "platform/nav/nav_mesh_agent.h"
#include "props/navigate_to_target.h"
#include "props/patrol.h"

#include <cmath>
#include <set>

using namespace mg;
using namespace mg::props_test;

namespace {

// Places walkers and goal points in a level, lets them move for a set time and compares positions
// with where they should have arrived. Most walkers pair a NavMeshAgent with the component under
// test, while the patrol moves its object without an agent. The time limits follow from distance
// and speed, with some seconds to spare. Components that wait for the start button are added
// disabled, and the test checks them before and after the tap.
class Walkers : public PropsLevel {
protected:
    Json point(const std::string& id, Vec3 at) {
        // The id doubles as the object's name, so one string serves ref(), at() and world.find().
        Json p = plainObject(id, id);
        p["position"] = {at.x, at.y, at.z};
        return p;
    }
    // A character with a navigation agent (speed 4) and `component`.
    Json walker(const std::string& id, Vec3 at, const std::string& component, const Json& fields, bool enabled = true) {
        Json w = plainObject(id, id);
        w["position"] = {at.x, at.y, at.z};
        Json c = {{"type", component}, {"fields", fields}};
        if (!enabled) c["enabled"] = false;
        w["components"] = {{{"type", "NavMeshAgent"}, {"fields", {{"speed", 4}}}}, c};
        return w;
    }
    float distanceTo(const std::string& a, const std::string& b) {
        Vec3 pa = at(a).position(), pb = at(b).position();
        // Height is left out, so an agent standing above or below its goal's y still counts as
        // arrived.
        return magnitude(Vec3(pa.x - pb.x, 0, pa.z - pb.z));
    }
};

TEST_F(Walkers, NavmeshSendsItsAgentAtItsOwnSpeedToItsDestination) {
    addToLevel(point("goal", Vec3(-10, 0, 10)));
    // The component's speed of 2 must replace the agent's 4. The 20 units then take 10 s, within
    // the 12 s stepped below.
    addToLevel(walker("w", Vec3(-10, 0, -10), "navmesh", {{"desti", ref("goal")}, {"speed", 2}}));
    loadLevel();
    step(2);
    EXPECT_FLOAT_EQ(component<NavMeshAgent>("w").speed, 2.0f);
    step(60 * 12);
    EXPECT_LT(distanceTo("w", "goal"), 0.5f);
}

TEST_F(Walkers, NavmeshWithoutAnAgentLogsNull) {
    addToLevel(withComponent("nw", "NoAgent", "navmesh", Json::object()));
    loadLevel();
    step(2);
    EXPECT_EQ(logged("null"), 1u);
}

TEST_F(Walkers, StartNavmeshKeepsItsPatrolWaitingUntilThePlayerPressesStart) {
    addToLevel(point("goal", Vec3(-10, 0, 10)));
    Json w = walker("w", Vec3(-10, 0, -10), "NM_Patrol", {{"points", {ref("goal")}}}, false);
    w["components"].push_back(Json{{"type", "startNavmesh"}});
    addToLevel(w);
    loadLevel();
    // stepTo() takes an absolute frame, hence levelFrame(); 240 of these frames are four seconds
    // of play.
    stepTo(levelFrame() + 241);
    EXPECT_FALSE(component<NM_Patrol>("w").enabled());
    EXPECT_GT(distanceTo("w", "goal"), 19.0f);
    ASSERT_TRUE(tap("PopCanvas/StartOK"));
    EXPECT_TRUE(component<NM_Patrol>("w").enabled());
    // The wait of 4 s plus 20 units at speed 4, another 5 s, makes 9 s of the 12 allowed.
    step(60 * 12);  // its 4 s wait, then the walk
    EXPECT_LT(distanceTo("w", "goal"), 1.0f);
}

TEST_F(Walkers, StartNavmeshKeepsItsWalkerToAGoalWaitingUntilThePlayerPressesStart) {
    addToLevel(point("goal", Vec3(-10, 0, 10)));
    Json w = walker("w", Vec3(-10, 0, -10), "NM_MoveToDes", {{"goal", ref("goal")}}, false);
    w["components"].push_back(Json{{"type", "startNavmesh"}});
    addToLevel(w);
    loadLevel();
    stepTo(levelFrame() + 241);
    EXPECT_GT(distanceTo("w", "goal"), 19.9f) << "it waits for the start button";
    ASSERT_TRUE(tap("PopCanvas/StartOK"));
    step(60 * 8);
    EXPECT_LT(distanceTo("w", "goal"), 0.5f);
}

TEST_F(Walkers, SampleNavMeshFollowsItsTargetWhereverItGoes) {
    addToLevel(point("target", Vec3(-10, 0, 10)));
    addToLevel(walker("w", Vec3(-10, 0, -10), "SampleNavMesh", {{"Target", ref("target")}}));
    loadLevel();
    step(60 * 8);
    EXPECT_LT(distanceTo("w", "target"), 0.5f);
    // The goal moves 10 units after the walker has arrived, so a destination set just once at the
    // start would leave it 10 units short.
    at("target").setPosition(Vec3(-20, 0, 10));
    step(60 * 5);
    EXPECT_LT(distanceTo("w", "target"), 0.5f);
}

TEST_F(Walkers, ThePatrolWalksToOneRandomSpotInTheXYPlaneWithZKeptAtZero) {
    addToLevel(point("spot1", Vec3(5, 5, 9)));
    addToLevel(point("spot2", Vec3(-5, 3, 9)));
    Json p = withComponent("pt", "Patroller", "patrol", {{"speed", 2}, {"movespots", {ref("spot1"), ref("spot2")}}});
    p["position"] = {0, 0, 4};
    addToLevel(p);
    loadLevel();
    step(2);
    EXPECT_FLOAT_EQ(at("Patroller").position().z, 0.0f);
    // The choice is random, so the test reads it and derives the goal from it. Both spots stand at
    // z 9, but the goal has z 0 because the patrol stays in that plane.
    const int spot = component<patrol>("Patroller").randomspot;
    ASSERT_TRUE(spot == 0 || spot == 1);
    step(60 * 10);
    const Vec3 goal = spot == 0 ? Vec3(5, 5, 0) : Vec3(-5, 3, 0);
    EXPECT_LT(distance(at("Patroller").position(), goal), 1e-3f);
    // Arriving must not trigger a new choice.
    EXPECT_EQ(component<patrol>("Patroller").randomspot, spot);
}

TEST(WanderTargets, TheLastTargetIsNeverPickedAndASingleTargetIsPickedAlways) {
    // The fixed seed makes the 200 draws repeatable. With four targets index 3 must never appear,
    // while a single target still gives index 0.
    Random random(7);
    std::set<int> picked;
    for (int i = 0; i < 200; ++i) picked.insert(wanderTargetIndex(4, random));
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(wanderTargetIndex(1, random), 0);
}

TEST_F(Walkers, AWandererWithAnEmptyTargetListSwitchesItselfOffInsteadOfReadingEntryZero) {
    addToLevel(walker("w", Vec3(-10, 0, -10), "NavigateToTarget", {{"targets", Json::array()}}));
    loadLevel();
    step(30);
    EXPECT_FALSE(component<NavigateToTarget>("w").enabled());
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(Walkers, AWandererWalksBetweenItsTargetsButNeverToTheLastAndTheTargetsStayInTheWorldAfterItMoves) {
    Json w = walker("w", Vec3(-10, 0, -10), "NavigateToTarget", {{"targets", {ref("t1"), ref("t2")}}});
    // The targets' positions are relative to the walker: t1 at (-10, 0, 10) below (-10, 0, -10)
    // stands at (-20, 0, 0) in the world. Detaching must keep that place, or the goal would travel
    // with the walker.
    w["children"] = {point("t1", Vec3(-10, 0, 10)), point("t2", Vec3(10, 0, 10))};
    addToLevel(w);
    loadLevel();
    step(2);
    EXPECT_EQ(at("w").childCount(), 0u) << "the targets were detached";
    GameObject* first = world.find("t1");
    ASSERT_NE(first, nullptr);
    const Vec3 goal = first->position();
    EXPECT_NEAR(goal.x, -20.0f, 1e-4f) << "where it stood below the walker";
    step(60 * 15);
    const Vec3 here = at("w").position();
    EXPECT_LT(magnitude(Vec3(here.x - goal.x, 0, here.z - goal.z)), 0.6f);
    EXPECT_NEAR(first->position().x, -20.0f, 1e-4f) << "it does not move with the walker";
}

TEST_F(Walkers, WithRotationFixTheWandererFacesItsTargetTurnedByNinetyAndTheAgentNoLongerTurnsIt) {
    Json w = walker("w", Vec3(-10, 0, -10), "NavigateToTarget", {{"targets", {ref("t1")}}, {"rotationFix", true}});
    addToLevel(w);
    addToLevel(point("t1", Vec3(-10, 0, 10)));
    loadLevel();
    step(2);
    // The agent's own turning has to be off, or it would override the corrected facing.
    EXPECT_FALSE(component<NavMeshAgent>("w").updateRotation);
    const Vec3 f = at("w").forward();
    // The sign of x is left open, so a quarter turn either way passes.
    EXPECT_NEAR(std::fabs(f.x), 1.0f, 1e-3f) << "facing +z, turned a quarter about up";
}

TEST_F(Walkers, AWandererPausesAtItsDestinationBeforeChoosingAgain) {
    Json w = walker("w", Vec3(-10, 0, -10), "NavigateToTarget", {{"targets", {ref("t1"), ref("t2")}}, {"pauseAtDestinationDuration", 2}});
    addToLevel(w);
    addToLevel(point("t1", Vec3(-10, 0, 10)));
    addToLevel(point("t2", Vec3(10, 0, 10)));
    loadLevel();
    step(70);
    EXPECT_TRUE(component<NavigateToTarget>("w").isPaused);
    // Once the first interval has passed, every frame with time counted pauses again: the walker is paused but
    // for two frames every two seconds (the frame it chooses again, and the one that counts time again).
    int moving = 0;
    // 150 frames are 2.5 s, more than one two-second pause and less than two, so a single new
    // choice falls in the window and accounts for both moving frames.
    for (int i = 0; i < 150; ++i) {
        step();
        moving += component<NavigateToTarget>("w").isPaused ? 0 : 1;
    }
    EXPECT_EQ(moving, 2);
}

}  // namespace
