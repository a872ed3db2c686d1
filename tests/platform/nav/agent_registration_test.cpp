// The agent as a registered component (authored fields, operations, copies) and the determinism of walks.
#include "nav_test_world.h"

#include "platform/nav/register_nav.h"
#include "platform/scene/field_json.h"
#include "tests/support/log_watch.h"

#include <algorithm>

using namespace mg;
using namespace mg::test;

namespace {

// Registration is called twice on purpose: the registry is shared by the whole process and other
// tests here register again, so a repeated call must be harmless. Fields and operations are looked
// up by string, so renaming one in the class without changing its registered name goes unnoticed
// by the compiler but not by data that uses it.
TEST(NavRegistration, RegistersTheAgentWithItsFieldsAndOperations) {
    registerNavigationTypes();
    registerNavigationTypes();
    const ClassInfo* info = Registry::global().find("NavMeshAgent");
    ASSERT_NE(info, nullptr);
    for (const char* field : {"speed", "angularSpeed", "acceleration", "stoppingDistance", "radius", "height",
                              "updateRotation", "autoBraking"})
        EXPECT_NE(info->field(field), nullptr) << field;
    for (const char* op : {"stop", "resume", "resetPath"}) EXPECT_NE(info->operation(op), nullptr) << op;
}

// Here the agent is built the way data does it, through its ClassInfo and named fields instead of
// the C++ type.
TEST_F(NavWorld, AnAuthoredAgentTakesItsFieldsAndAnswersMessages) {
    registerNavigationTypes();
    const ClassInfo& info = *Registry::global().find("NavMeshAgent");
    floor(nullptr, Vec3(0), 20, 20);
    GameObject& o = world.createObject("Teacher");
    // The cast holds because info was looked up as NavMeshAgent; with another class's info it
    // would be undefined.
    auto& agent = static_cast<NavMeshAgent&>(o.addComponent(info));
    NoReferences ctx;
    readField(*info.field("speed"), &agent, Json(1.25), ctx);
    readField(*info.field("updateRotation"), &agent, Json(false), ctx);
    EXPECT_FLOAT_EQ(agent.speed, 1.25f);
    EXPECT_FALSE(agent.updateRotation);

    agent.setDestination(Vec3(6, 0, 0));
    world.stepFrames(10, kFrame);
    // No frame is stepped between a message and its check, so sendMessage has to run the operation
    // before it returns.
    o.sendMessage("stop");
    EXPECT_TRUE(agent.isStopped());
    o.sendMessage("resume");
    EXPECT_FALSE(agent.isStopped());
    o.sendMessage("resetPath");
    EXPECT_FALSE(agent.hasDestination());
}

// Authored fields are copied while the state of the walk is not. The original is given a
// destination, a path and a stop first, because a copy that wrongly took any of these over would
// otherwise look the same as a fresh agent.
TEST_F(NavWorld, ACopyTakesTheFieldsButStartsIdle) {
    registerNavigationTypes();
    floor(nullptr, Vec3(0), 20, 20);
    GameObject& o = world.createObject("Walker");
    NavMeshAgent& agent = o.addComponent<NavMeshAgent>();
    agent.speed = 2;
    agent.stoppingDistance = 0.75f;
    agent.setDestination(Vec3(8, 0, 8));
    world.stepFrames(20, kFrame);
    agent.stop();

    GameObject& copy = world.instantiate(o, Vec3(-3, 0, -3), identityRotation());
    NavMeshAgent* twin = copy.getComponent<NavMeshAgent>();
    ASSERT_NE(twin, nullptr);
    EXPECT_FLOAT_EQ(twin->speed, 2);
    EXPECT_FLOAT_EQ(twin->stoppingDistance, 0.75f);
    EXPECT_FALSE(twin->hasDestination());
    EXPECT_FALSE(twin->hasPath());
    EXPECT_FALSE(twin->isStopped());
    world.stepFrames(10, kFrame);
    // An idle copy must stay exactly where instantiate put it. Had it taken over the original's
    // path, these ten frames would have moved it.
    EXPECT_EQ(copy.position(), Vec3(-3, 0, -3));
    EXPECT_TRUE(twin->setDestination(Vec3(-3, 0, 5)));
    world.stepFrames(10, kFrame);
    EXPECT_GT(copy.position().z, -3.0f) << "the copy walks on its own";
}

// This is a plain TEST because the NavWorld fixture installs navigation in every world it makes.
// Adding the component already logs the problem; after that, two refused requests must leave a
// single further message, so code that asks every frame does not flood the log.
TEST(NavWithoutSystem, AnAgentInAWorldWithoutNavigationSaysSoOnceAndRefusesRequests) {
    World world;
    GameObject& o = world.createObject("Lost");
    NavMeshAgent& agent = o.addComponent<NavMeshAgent>();
    EXPECT_TRUE(world.log().contains("no navigation system"));
    const test_support::LogWatch requests(world.log());
    EXPECT_FALSE(agent.setDestination(Vec3(1, 0, 0)));
    EXPECT_FALSE(agent.setDestination(Vec3(2, 0, 0)));
    EXPECT_EQ(requests.count("no navigation system"), 1u);
    EXPECT_FALSE(agent.isOnNavMesh());
    world.stepFrames(5, kFrame);
    EXPECT_EQ(o.position(), Vec3(0));
}

// A refused point must leave the earlier request untouched: the destination still reads (5, 0, 0)
// and the agent gets there. Without the check, a NaN would spread through every distance computed
// from it.
TEST_F(NavWorld, ANonFiniteDestinationIsRefusedAndTheWalkGoesOn) {
    floor(nullptr, Vec3(0), 20, 20);
    NavMeshAgent& agent = agentAt(Vec3(-5, 0, 0));
    agent.setDestination(Vec3(5, 0, 0));
    world.step(kFrame);
    EXPECT_FALSE(agent.setDestination(Vec3(std::nanf(""), 0, 0)));
    EXPECT_FALSE(agent.warp(Vec3(0, INFINITY, 0)));
    EXPECT_TRUE(world.log().contains("not a finite point"));
    EXPECT_EQ(agent.destination(), Vec3(5, 0, 0));
    EXPECT_GT(stepUntil([&] { return agent.hasArrived(); }, 600), 0);
}

// Five agents crossing a level with obstacles; returns every agent's position after every frame.
std::vector<Vec3> crowdRun(float dt, int frames) {
    // Every call builds its own world, so two runs share no state and any difference between them
    // comes from the simulation or from dt.
    World world;
    NavigationSystem& nav = installNavigation(world);
    (void)nav;
    auto staticBox = [&](Vec3 position, Vec3 size) {
        GameObject& o = world.createObject("Box");
        o.setPosition(position);
        Collider& c = o.addComponent<Collider>();
        c.size = size;
        c.isStatic = true;
    };
    // With its centre at -0.5 and a height of 1, the slab has its top at y = 0, the height at
    // which the agents are placed.
    staticBox(Vec3(0, -0.5f, 0), Vec3(30, 1, 30));
    staticBox(Vec3(0, 1, 2), Vec3(2, 2, 6));
    staticBox(Vec3(-6, 1, -4), Vec3(4, 2, 1));
    staticBox(Vec3(5, 1, -6), Vec3(1, 2, 5));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 5; ++i) {
        GameObject& o = world.createObject("Agent" + std::to_string(i));
        o.setPosition(Vec3(-12 + i, 0, -12 + 2 * i));
        agents.push_back(&o.addComponent<NavMeshAgent>());
        // Speeds run from 2.5 to 4.5, so the agents spread out and arrive at different times.
        agents.back()->speed = 2.5f + 0.5f * i;
        agents.back()->setDestination(Vec3(10 - 2 * i, 0, 11 - i));
    }
    // Positions are stored frame by frame, five at a time in the order the agents were created.
    // The last five entries are therefore the final positions, which the frame rate test relies
    // on.
    std::vector<Vec3> trace;
    for (int f = 0; f < frames; ++f) {
        world.step(dt);
        for (NavMeshAgent* a : agents) trace.push_back(a->gameObject().position());
    }
    return trace;
}

// The vectors are compared without any tolerance. Anything that depends on addresses, hash order
// or the clock could change the last bits of a position and show up here.
TEST(NavDeterminism, TheSameRunGivesBitIdenticalPositions) {
    const auto first = crowdRun(1.0f / 60, 300);
    const auto second = crowdRun(1.0f / 60, 300);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
    EXPECT_NE(first.front(), first.back()) << "they did move";
}

// Both runs cover 15 seconds, 900 / 60 and 450 / 30. The slowest agent has about 31.8 units to go
// in a straight line, roughly 12.7 seconds at 2.5, so there is time to arrive. Only the end
// positions are compared, since the way there may differ with the step size. For the first run
// they are entries 4495 to 4499 of 4500.
TEST(NavDeterminism, ADifferentFrameRateEndsAtTheSamePlaces) {
    const auto at60 = crowdRun(1.0f / 60, 900);
    const auto at30 = crowdRun(1.0f / 30, 450);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_LT(glm::distance(at60[at60.size() - 5 + i], at30[at30.size() - 5 + i]), 0.01f) << "agent " << i;
}

}  // namespace
