// Ramming a chased car: the chase set-up comes on with the episode and the bar starts at 0.01; each time the
// player's car drives into the target's volume the bar rises by 0.15 (the physics reports the contact); the fifth
// ram sets the target on fire, the seventh beats it: it halts, the goal comes on and the set-up goes off.
#include "vehicle_fixture.h"

#include "platform/nav/nav_mesh_agent.h"
#include "vehicles/carchasesystem3.h"

using namespace mg;
using namespace mg::vehicle_test;

namespace carchasesystem3_test {

constexpr float kTargetZ = 16;

class Ramming : public VehicleLevel {
protected:
    void SetUp() override {
        VehicleLevel::SetUp();
        addCanvas("rm.setup", "ChaseSetup", {barImage("rm.mask", "Mask")}, false);
        addToLevel(plainObject("rm.goal", "Goal", false));
        Json target{{"id", "rm.target"},
                    {"name", "Target"},
                    {"position", {0, 0.8, kTargetZ}},
                    {"components",
                     {{{"type", "Collider"}, {"fields", {{"size", {2, 1.5, 4}}}}},
                      {{"type", "Rigidbody"}, {"fields", {{"mass", 1500}}}}}},
                    {"children",
                     {plainObject("rm.fire", "Fire", false),
                      triggerObject("rm.zone", "RamZone", Vec3(0, 0, 0), "carchasesystem3",
                                    {{"fire", ref("rm.fire")},
                                     {"chasecarsystem", ref("rm.setup")},
                                     {"goal", ref("rm.goal")},
                                     {"rb", ref("rm.target")},
                                     {"Mask", ref("rm.mask")}},
                                    Vec3(3, 2, 12))}}};
        addToLevel(target);
        loadAndStart();
    }
    float bar() { return fill("ChaseSetup/Mask"); }
    Rigidbody& target() { return *at("Target").getComponent<Rigidbody>(); }
    // One ram: the car put just behind the target inside its volume, then taken back out.
    void ram() {
        putCar(Vec3(0, 0, kTargetZ - 4.5f));
        putCar(Vec3(0, 0, kTargetZ - 12));
    }
};

TEST_F(Ramming, TheChaseSetUpComesOnAndTheBarStartsAlmostEmpty) {
    EXPECT_TRUE(shown("ChaseSetup"));
    EXPECT_FLOAT_EQ(bar(), 0.01f);
    EXPECT_FALSE(shown("Target/Fire"));
}

TEST_F(Ramming, DrivingIntoTheTargetRaisesTheBar) {
    getIntoCar();
    keyDown("w");
    ASSERT_TRUE(until([&] { return bar() > 0.01f; }, 8)) << "the car never reached the target";
    keyUp("w");
    EXPECT_NEAR(bar(), 0.01f + 0.15f + 0.02f / 100, 1e-5);
    EXPECT_EQ(logged("smash"), 1u);
}

TEST_F(Ramming, SixRamsLeaveTheTargetBurningAndTheSeventhBeatsIt) {
    for (int i = 0; i < 4; ++i) ram();
    EXPECT_FALSE(shown("Target/Fire"));
    ram();
    EXPECT_TRUE(shown("Target/Fire")) << "burning after the fifth ram";
    ram();
    EXPECT_NEAR(bar(), 0.91f, 0.002f);
    EXPECT_FALSE(shown("Goal"));
    EXPECT_TRUE(shown("ChaseSetup"));
    ram();
    EXPECT_FLOAT_EQ(bar(), 1.0f);
    EXPECT_TRUE(shown("Goal"));
    EXPECT_FALSE(shown("ChaseSetup"));
    EXPECT_FLOAT_EQ(target().drag, 200.0f) << "the beaten target halts";
    EXPECT_GE(logged("asdasd"), 1u);
}

TEST_F(Ramming, TheBeatenTargetStopsDeadEvenWhenPushed) {
    setFill("ChaseSetup/Mask", 0.96f);
    step();
    target().setVelocity(Vec3(0, 0, 10));
    step(30);
    EXPECT_LT(magnitude(target().velocity()), 0.5f);
}

TEST_F(Ramming, RamsAreOnlyEverCountedOnEntry) {
    putCar(Vec3(0, 0, kTargetZ - 4.5f), 60);
    EXPECT_NEAR(bar(), 0.16f, 0.001f) << "staying in the volume adds nothing";
}

TEST_F(Ramming, ThePlayerOnFootCountsForNothing) {
    putPlayer(Vec3(0, 0, kTargetZ - 4.5f));
    putPlayer(Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(bar(), 0.01f);
}

}  // namespace carchasesystem3_test

namespace carchasesystem3_test {

// A target that a navigation agent drives, as a fleeing car on the navigation mesh: its body's drag does not stop it.
class RammingAnAgentCar : public VehicleLevel {
protected:
    void SetUp() override {
        VehicleLevel::SetUp();
        addCanvas("rm.setup", "ChaseSetup", {barImage("rm.mask", "Mask")}, false);
        addToLevel(plainObject("rm.goal", "Goal", false));
        Json target{{"id", "rm.target"},
                    {"name", "Target"},
                    {"position", {0, 0, kTargetZ}},
                    {"components",
                     {{{"type", "Collider"}, {"fields", {{"size", {2, 1.5, 4}}, {"center", {0, 0.75, 0}}}}},
                      {{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}},
                      {{"type", "NavMeshAgent"}, {"fields", {{"speed", 3}}}}}},
                    {"children",
                     {triggerObject("rm.zone", "RamZone", Vec3(0, 0.75, 0), "carchasesystem3",
                                    {{"chasecarsystem", ref("rm.setup")}, {"goal", ref("rm.goal")}, {"rb", ref("rm.target")},
                                     {"Mask", ref("rm.mask")}},
                                    Vec3(3, 2, 5))}}};
        addToLevel(target);
        loadAndStart();
    }
};

TEST_F(RammingAnAgentCar, TheBeatenTargetsAgentIsHeldWhereItIs) {
    NavMeshAgent& agent = *at("Target").getComponent<NavMeshAgent>();
    agent.setDestination(Vec3(0, 0, kTargetZ + 20));
    step(60);
    ASSERT_GT(magnitude(agent.velocity()), 1.0f) << "the target drives off";
    setFill("ChaseSetup/Mask", 0.96f);
    step();
    EXPECT_TRUE(shown("Goal"));
    EXPECT_TRUE(agent.isStopped());
    const Vec3 halted = at("Target").position();
    step(60);
    EXPECT_LT(distance(at("Target").position(), halted), 0.01f) << "the beaten car stays where it was beaten";
}

}  // namespace carchasesystem3_test
