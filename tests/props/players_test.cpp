// The keyboard test walker and the two player components without a visible effect.
#include "props_fixture.h"

#include "platform/physics/rigidbody.h"
#include "props/player.h"
#include "props/player_controller.h"

using namespace mg;
using namespace mg::props_test;

namespace {

// Checks the walker's velocity rule twice: first as a plain function over a table of axis values,
// then through real key presses on a physics body with an animator. Velocity grows with the frame
// time, and the animator receives the raw input even where the rule ignores it. The last test runs
// two other player components and expects nothing to move.
struct WalkCase {
    const char* name;
    float h, v;
    bool run;
    Vec3 perFrameTime;  // velocity divided by the frame time
};

TEST(TestWalkerVelocity, FollowsTheAxesPerFrameWithTheRunBoostOnlyWhenGoingForward) {
    // Forward is worth 50 and sideways 20, and running triples both, giving 150 and 60. Going
    // backwards drops the sideways part and the boost, and sideways input alone gives no movement.
    const WalkCase cases[] = {
        {"forward", 0, 1, false, Vec3(0, 0, 50)},
        {"forward and right", 1, 1, false, Vec3(20, 0, 50)},
        {"running forward and left", -1, 1, true, Vec3(-60, 0, 150)},
        {"backwards", 1, -1, true, Vec3(0, 0, -50)},
        {"sideways only", 1, 0, false, Vec3(0, 0, 0)},
    };
    for (const WalkCase& c : cases) {
        // A frame time of 0.5 halves the table's values: running forward and left gives (-30, 0,
        // 75).
        const Vec3 v = testWalkerVelocity(c.h, c.v, c.run, 0.5f);
        EXPECT_FLOAT_EQ(v.x, c.perFrameTime.x * 0.5f) << c.name;
        EXPECT_FLOAT_EQ(v.z, c.perFrameTime.z * 0.5f) << c.name;
        EXPECT_FLOAT_EQ(v.y, 0.0f) << c.name;
    }
}

class TestWalker : public PropsLevel {
protected:
    void SetUp() override {
        PropsLevel::SetUp();
        Json walker = plainObject("walker", "Walker");
        // High up and without gravity, the body touches nothing and does not fall, so its velocity
        // comes from the walker alone.
        walker["position"] = {0, 5, 30};
        walker["components"] = {
            {{"type", "Collider"}, {"fields", {{"shape", "Sphere"}, {"radius", 0.3}}}},
            {{"type", "Rigidbody"}, {"fields", {{"useGravity", false}}}},
            {{"type", "Animator"},
             {"fields",
              {{"controller",
                {{"parameters", {{{"name", "inputH"}, {"type", "float"}}, {{"name", "inputV"}, {"type", "float"}}, {{"name", "run"}, {"type", "bool"}}}},
                 {"layers", {{{"name", "Base"}, {"states", {{{"name", "walk"}, {"loop", true}}, {{"name", "idle"}, {"loop", true}}}}}}}}}}}},
            {{"type", "Player"}}};
        addToLevel(walker);
    }
    Vec3 velocity() { return component<Rigidbody>("Walker").velocity(); }
    Animator& anim() { return component<Animator>("Walker"); }
};

TEST_F(TestWalker, WalkingBackwardsMovesAlongMinusZWithNoSidewaysPartAndNoRunBoost) {
    loadLevel();
    step(2);
    // Queued keys are taken in by the next step, so all three count as held in the same frame.
    world.input().queueKeyDown("s");
    world.input().queueKeyDown("d");
    world.input().queueKeyDown("left shift");
    step();
    EXPECT_FLOAT_EQ(velocity().z, -50.0f * kFrame);
    EXPECT_FLOAT_EQ(velocity().x, 0.0f);
    // The animator still gets the full sideways value and the run flag, although neither has an
    // effect on the velocity when walking backwards.
    EXPECT_FLOAT_EQ(anim().getFloat("inputV"), -1.0f);
    EXPECT_FLOAT_EQ(anim().getFloat("inputH"), 1.0f);
    EXPECT_TRUE(anim().getBool("run"));
}

TEST_F(TestWalker, RunningForwardTriplesBothPartsAndKeyOnePlaysIdle) {
    loadLevel();
    step(2);
    world.input().queueKeyDown("w");
    world.input().queueKeyDown("a");
    world.input().queueKeyDown("left shift");
    step();
    // 50 x 3 forward and 20 x 3 to the left, each multiplied by the length of one frame.
    EXPECT_FLOAT_EQ(velocity().z, 150.0f * kFrame);
    EXPECT_FLOAT_EQ(velocity().x, -60.0f * kFrame);
    EXPECT_EQ(anim().currentState(), "walk");
    world.input().queueKeyDown("1");
    step();
    EXPECT_EQ(anim().currentState(), "idle");
}

TEST_F(TestWalker, TheControllerProbeAndTheJoystickMoverLeaveEverythingAsItIs) {
    Json probe = withComponent("probe", "Probe", "PlayerController", {{"offset", {0, 1, 0}}, {"MaxRay", 10}});
    probe["position"] = {3, 0, 3};
    addToLevel(probe);
    Json mover = withComponent("mover", "Mover", "Movement", {{"moveJoy", ref("stick")}});
    mover["position"] = {4, 0, 4};
    addToLevel(mover);
    loadLevel();
    startPlay();
    // Half a second with a movement key down would make a component that reacts to it drift
    // visibly from its place.
    world.input().queueKeyDown("w");
    step(30);
    // The probe stands at height 0 with an offset of 1 upwards, and startP.y comes to 1.
    EXPECT_FLOAT_EQ(component<PlayerController>("Probe").startP.y, 1.0f);
    EXPECT_FLOAT_EQ(at("Probe").position().x, 3.0f);
    EXPECT_FLOAT_EQ(at("Mover").position().x, 4.0f);
    EXPECT_FLOAT_EQ(at("Mover").position().z, 4.0f);
    EXPECT_EQ(world.errorCount(), 0u);
}

}  // namespace
