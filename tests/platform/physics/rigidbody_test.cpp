// Rigidbody motion: drag, forces and their modes, gravity, constraints, teleports, kinematic bodies.
#include "physics_fixture.h"

#include "platform/physics/body_motion.h"

#include <cmath>

using namespace mg;
using namespace mg::test;

namespace {

// Drives rigidbodies through fixed steps of 0.02 s and compares position and velocity with values
// worked out from the step formula. Most tests place a unit crate, add a body without gravity, set
// a velocity or queue a force, step, and then read the transform and the body. A step updates the
// velocity first and moves the body with the new value, which is why the expected distances
// contain sums over the steps. Forces wait for the next step, and fields such as drag and mass are
// plain members that take effect there. The determinism test builds worlds of its own to compare
// whole runs.
class Bodies : public PhysicsTest {
protected:
    GameObject& crate(Vec3 at = Vec3(0)) { return boxObject("Crate", at, Vec3(1)); }
};

// ---------------------------------------------------------------- drag

struct DragCase {
    float drag;
    float distance;   // travelled from 10 units/s in 2 s; with drag it tends to 10 / drag
    float tolerance;
};

class DragSlows : public Bodies, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragSlows, ABodyLaunchedAt10) {
    const DragCase& p = GetParam();
    GameObject& o = crate();
    Rigidbody& rb = body(o);
    rb.drag = p.drag;
    rb.setVelocity(Vec3(10, 0, 0));
    steps(100);
    EXPECT_NEAR(o.position().x, p.distance, p.tolerance);
    // Without drag the body keeps its 10 units/s, so the check for having come to rest applies to
    // the other cases only.
    if (p.drag > 0) {
        EXPECT_LT(glm::length(rb.velocity()), 0.01f);
    }
}

// A step divides the speed by 1 + drag * dt and then moves the body. For drag 10 the factor is 1 /
// 1.2, and 10 * 0.02 * (1/1.2 + 1/1.2^2 + ...) = 0.2 * 5 = 1. For drag 100 it is 0.2 * 0.5 = 0.1.
// Without drag, 10 units/s for 2 s gives 20.
INSTANTIATE_TEST_SUITE_P(Table, DragSlows,
                         ::testing::Values(DragCase{0, 20.0f, 0.01f}, DragCase{10, 1.0f, 0.05f},
                                           DragCase{100, 0.1f, 0.01f}));

TEST_F(Bodies, HigherDragStopsSoonerStepByStep) {
    std::vector<float> speeds;
    for (float drag : {0.0f, 10.0f, 20.0f, 100.0f, 200.0f}) {
        // Each drag value gets a fresh world, so nothing from the previous car can touch or slow
        // the next one.
        World w;
        installPhysics(w);
        GameObject& o = w.createObject("Car");
        o.addComponent<Collider>();
        auto& rb = o.addComponent<Rigidbody>();
        rb.useGravity = false;
        rb.drag = drag;
        rb.setVelocity(Vec3(0, 0, 20));
        w.step(kStep);
        speeds.push_back(glm::length(rb.velocity()));
    }
    EXPECT_FLOAT_EQ(speeds[0], 20.0f);
    // One step from 20 units/s leaves 20 / (1 + drag * 0.02): about 16.7, 14.3, 6.7 and 4 for the
    // drags 10, 20, 100 and 200.
    for (std::size_t i = 1; i < speeds.size(); ++i) EXPECT_LT(speeds[i], speeds[i - 1]) << i;
    EXPECT_NEAR(speeds[4], 20.0f / 5.0f, 1e-4f) << "200 * 0.02 = 4: one step keeps a fifth";
}

TEST_F(Bodies, DragChangedAtRunTimeActsFromTheNextStep) {
    GameObject& o = crate();
    Rigidbody& rb = body(o);
    rb.setVelocity(Vec3(10, 0, 0));
    steps(10);
    EXPECT_FLOAT_EQ(rb.velocity().x, 10.0f);
    rb.drag = 100;
    steps(1);
    // The divisor is 1 + 100 * 0.02 = 3, applied once because just one step has run since the
    // change.
    EXPECT_NEAR(rb.velocity().x, 10.0f / 3.0f, 1e-4f);
    rb.drag = 0;
    const float before = rb.velocity().x;
    steps(5);
    EXPECT_FLOAT_EQ(rb.velocity().x, before) << "released: rolls free again";
}

TEST(DragFactor, BadDragValuesAreHarmless) {
    // Negative and NaN drag count as no drag, a factor of 1, so a bad value can neither speed a
    // body up nor spread NaN into its velocity. Infinite drag is taken at its word and stops the
    // body at once.
    EXPECT_FLOAT_EQ(dragFactor(-5, 0.02f), 1.0f);
    EXPECT_FLOAT_EQ(dragFactor(NAN, 0.02f), 1.0f);
    EXPECT_FLOAT_EQ(dragFactor(INFINITY, 0.02f), 0.0f);
}

// ---------------------------------------------------------------- forces

// Pushes its body every physics step, like a balloon's thrust.
class Thruster : public Component {
public:
    Vec3 force{0, 0, 0};
    // The force lasts for one step, so a steady push has to be added again in each fixedUpdate.
    // The pointer is used unchecked: the object must have a Rigidbody.
    void fixedUpdate() override { getComponent<Rigidbody>()->addForce(force); }
};

TEST_F(Bodies, ContinuousForceInFixedUpdateAccelerates) {
    GameObject& o = crate();
    Rigidbody& rb = body(o);
    rb.mass = 2;
    o.addComponent<Thruster>().force = Vec3(2, 0, 0);  // 1 unit/s^2
    steps(50);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
    // Speed grows by 0.02 per step, so the distance is 0.02 * 0.02 * (1 + 2 + ... + 50) = 0.0004 *
    // 1275 = 0.51, slightly more than the 0.5 of continuous motion.
    EXPECT_NEAR(o.position().x, 0.51f, 0.01f);  // sum of 50 steps of v * dt
    o.getComponent<Thruster>()->setEnabled(false);
    steps(10);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f) << "no push, no acceleration: the force was used up";
}

TEST_F(Bodies, UpwardThrustAboveGravityLiftsABalloon) {
    GameObject& o = sphereObject("Balloon", Vec3(0), 0.5f);
    Rigidbody& rb = body(o, true);
    o.addComponent<Thruster>().force = Vec3(0, 12, 0);  // mass 1: net +2.19 up
    steps(50);
    // A net 2.19 units/s^2 over 50 steps lifts it by about 2.19 * 0.51 = 1.12, so 0.9 leaves room.
    EXPECT_GT(o.position().y, 0.9f);
    EXPECT_NEAR(rb.velocity().y, 12 - 9.81f, 1e-3f);
}

struct ModeCase {
    const char* name;
    ForceMode mode;
    float deltaV;  // for (10, 0, 0) on mass 2 in one step of 0.02
};

class ForceModes : public Bodies, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModes, OneCallChangesTheVelocityOnceInTheNextStep) {
    GameObject& o = crate();
    Rigidbody& rb = body(o);
    rb.mass = 2;
    rb.addForce(Vec3(10, 0, 0), GetParam().mode);
    EXPECT_FLOAT_EQ(rb.velocity().x, 0.0f) << "applied by the step";
    steps(1);
    EXPECT_NEAR(rb.velocity().x, GetParam().deltaV, 1e-5f);
    // Further steps must not change the velocity again: the queued push is spent in the first one.
    steps(3);
    EXPECT_NEAR(rb.velocity().x, GetParam().deltaV, 1e-5f);
}

// Force is scaled by time and divided by mass: 10 * 0.02 / 2 = 0.1. Acceleration ignores the mass:
// 10 * 0.02 = 0.2. Impulse ignores the time: 10 / 2 = 5. VelocityChange ignores both and adds the
// full 10.
INSTANTIATE_TEST_SUITE_P(Table, ForceModes,
                         ::testing::Values(ModeCase{"Force", ForceMode::Force, 0.1f},
                                           ModeCase{"Acceleration", ForceMode::Acceleration, 0.2f},
                                           ModeCase{"Impulse", ForceMode::Impulse, 5.0f},
                                           ModeCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, NonFiniteInputIsRefusedAndNothingChanges) {
    GameObject& o = crate();
    Rigidbody& rb = body(o);
    rb.setVelocity(Vec3(1, 0, 0));
    rb.setVelocity(Vec3(NAN, 0, 0));
    rb.addForce(Vec3(INFINITY, 0, 0));
    rb.addTorque(Vec3(0, NAN, 0), ForceMode::Impulse);
    // One line for each of the three refused calls; the valid setVelocity before them logs nothing
    // and its value survives.
    EXPECT_EQ(world.log().count("must be finite"), 3u);
    steps(1);
    EXPECT_FLOAT_EQ(rb.velocity().x, 1.0f);
    EXPECT_EQ(rb.angularVelocity(), Vec3(0));
}

TEST_F(Bodies, InvalidMassIsRefusedWithAWarningAndTheLastGoodMassStays) {
    GameObject& o = crate();
    Rigidbody& rb = body(o);
    rb.mass = 4;
    // This step lets the simulation take up mass 4. Without it there would be no earlier good mass
    // to keep when -1 arrives.
    steps(1);
    rb.mass = -1;
    rb.addForce(Vec3(4, 0, 0), ForceMode::Impulse);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f) << "impulse 4 on the kept mass 4";
    EXPECT_EQ(world.log().count("mass must be a finite number above 0"), 1u) << "reported once";
}

// ---------------------------------------------------------------- gravity, rotation, constraints

TEST_F(Bodies, FreeFallFollowsGravityAndUseGravityFalseFloats) {
    GameObject& falling = crate(Vec3(0, 0, 0));
    Rigidbody& rb = body(falling, true);
    GameObject& floating = boxObject("Floating", Vec3(5, 0, 0), Vec3(1));
    body(floating, false);
    steps(50);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3f);
    // 50 steps fall 9.81 * 0.0004 * 1275 = 5.003 units; the 1.02 is (n + 1) / n for n = 50.
    EXPECT_NEAR(falling.position().y, -0.5f * 9.81f * 1.02f, 0.02f);  // semi-implicit: g dt^2 n(n+1)/2
    EXPECT_EQ(floating.position(), Vec3(5, 0, 0));
    // Replaces gravity for the running world. The falling body gains 2 units/s along z in the next
    // second, while the floating one must ignore the new direction as well.
    physics.setGravity(Vec3(0, 0, 2));
    steps(50);
    EXPECT_NEAR(floating.position().z, 0.0f, 1e-6f);
    EXPECT_NEAR(rb.velocity().z, 2.0f, 1e-3f);
}

TEST_F(Bodies, FrozenAxesDoNotMove) {
    GameObject& o = crate();
    Rigidbody& rb = body(o, true);
    // Gravity is on and a strong torque follows, so the frozen height and rotation are really put
    // to work while x stays free.
    rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    rb.setVelocity(Vec3(1, 0, 0));
    rb.addTorque(Vec3(0, 50, 0), ForceMode::Impulse);
    steps(50);
    EXPECT_FLOAT_EQ(o.position().y, 0.0f);
    EXPECT_NEAR(o.position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(glm::angle(o.rotation()), 0.0f, 1e-4f);
}

TEST_F(Bodies, SpinTurnsTheTransformAndAngularDragSlowsIt) {
    GameObject& o = crate();
    Rigidbody& rb = body(o);
    // Drag is removed first so that the spin stays at 1 rad/s and 50 steps of 0.02 s turn the body
    // by exactly 1 rad.
    rb.angularDrag = 0;
    rb.setAngularVelocity(Vec3(0, 1, 0));
    steps(50);  // 1 rad about +Y
    EXPECT_NEAR(glm::angle(o.rotation()), 1.0f, 1e-3f);
    EXPECT_NEAR(glm::axis(o.rotation()).y, 1.0f, 1e-3f);
    rb.angularDrag = 50;
    steps(50);
    EXPECT_LT(glm::length(rb.angularVelocity()), 1e-3f);
}

// ---------------------------------------------------------------- transforms

TEST_F(Bodies, PositionWrittenOnADynamicBodyTeleportsItAndKeepsItsVelocity) {
    GameObject& o = crate();
    Rigidbody& rb = body(o);
    rb.setVelocity(Vec3(1, 0, 0));
    steps(10);
    o.setPosition(Vec3(5, 5, 5));
    steps(1);
    // The step starts from the written position and adds the kept velocity: 5 + 1 * 0.02 = 5.02.
    EXPECT_NEAR(o.position().x, 5.02f, 1e-4f);
    EXPECT_NEAR(o.position().y, 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(rb.velocity().x, 1.0f);
}

TEST_F(Bodies, ColliderCenterOffsetKeepsTheObjectOriginWhereItWas) {
    GameObject& o = world.createObject("Offset");
    o.setPosition(Vec3(0, 3, 0));
    // The box reaches from the origin up to 1, so at rest the origin lies on the floor's top at y
    // = 0. Writing the box's centre back to the transform would give 0.5 instead.
    box(o, Vec3(1)).center = Vec3(0, 0.5f, 0);  // the box sits on the object's origin
    body(o, true);
    floor(0);
    // The drop from 3 takes about 0.78 s; 100 steps are 2 s, which leaves time to settle.
    steps(100);
    EXPECT_NEAR(o.position().y, 0.0f, 0.02f);
}

TEST_F(Bodies, KinematicBodyFollowsItsTransformIgnoresForcesAndPushesDynamicBodies) {
    GameObject& pusher = boxObject("Pusher", Vec3(-2, 0, 0), Vec3(1));
    Rigidbody& kin = body(pusher, true);
    kin.isKinematic = true;
    GameObject& crateObject = crate(Vec3(0, 0, 0));
    body(crateObject);
    for (int i = 0; i < 50; ++i) {
        kin.addForce(Vec3(0, 100, 0));
        // The transform is moved before each step, and the body's velocity follows from that: 0.06
        // / 0.02 = 3 units/s. After 50 moves the pusher is at -2 + 3 = 1.
        pusher.setPosition(pusher.position() + Vec3(0.06f, 0, 0));
        steps(1);
    }
    EXPECT_NEAR(pusher.position().y, 0.0f, 1e-6f) << "no gravity, no force";
    EXPECT_NEAR(pusher.position().x, 1.0f, 1e-3f);
    // Two half widths make the centres 1 apart when the boxes touch; 0.9 allows for a little
    // overlap.
    EXPECT_GT(crateObject.position().x, pusher.position().x + 0.9f) << "pushed ahead of the pusher";
    EXPECT_NEAR(kin.velocity().x, 3.0f, 0.05f) << "velocity from its motion";
}

TEST_F(Bodies, TogglingIsKinematicAtRunTimeSwitchesBetweenFollowingAndFalling) {
    GameObject& o = crate(Vec3(0, 10, 0));
    Rigidbody& rb = body(o, true);
    rb.isKinematic = true;
    steps(20);
    EXPECT_FLOAT_EQ(o.position().y, 10.0f);
    rb.isKinematic = false;
    // Starts the fall from rest, whatever velocity the kinematic phase may have left.
    rb.setVelocity(Vec3(0));
    steps(20);
    // 20 steps are 0.4 s, and 0.4^2 = 0.16. The factor 1.05 is (n + 1) / n for n = 20, so the drop
    // is about 0.82.
    EXPECT_NEAR(o.position().y, 10.0f - 0.5f * 9.81f * 0.16f * 1.05f, 0.01f);
}

TEST_F(Bodies, RigidbodyWithoutAColliderStillFalls) {
    GameObject& o = world.createObject("Ghost");
    Rigidbody& rb = body(o, true);
    rb.addForce(Vec3(0, 0, 1), ForceMode::VelocityChange);
    steps(50);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(o.position().z, 1.0f, 1e-3f);
}

TEST_F(Bodies, ColliderOnAChildFollowsTheBodyAndThePhysicsReadsItsNewPlace) {
    GameObject& car = crate(Vec3(0, 0, 0));
    Rigidbody& rb = body(car);
    GameObject& bumper = world.createObject("Bumper", &car);
    bumper.setLocalPosition(Vec3(0, 0, 2));
    box(bumper, Vec3(1));
    rb.setVelocity(Vec3(0, 0, 5));
    steps(50);
    RaycastHit hit;
    // After 1 s at 5 units/s the car is at z = 5 and the bumper, 2 ahead, at z = 7. The car's own
    // box ends at 5.5, so a ray straight down at z = 7 can only meet the child.
    ASSERT_TRUE(raycast(world, Vec3(0, 10, 7), Vec3(0, -1, 0), 20, hit));
    EXPECT_EQ(hit.gameObject.get(), &bumper);
}

// ---------------------------------------------------------------- determinism

std::vector<Vec3> pileUp(int framesSplit) {
    // A world of its own for each call, so that every run starts from the same state.
    World w;
    installPhysics(w);
    GameObject& ground = w.createObject("Floor");
    ground.setPosition(Vec3(0, -0.5f, 0));
    ground.addComponent<Collider>().size = Vec3(20, 1, 20);
    std::vector<GameObject*> crates;
    for (int i = 0; i < 6; ++i) {
        GameObject& c = w.createObject("Crate" + std::to_string(i));
        // The sideways shift and the growing tilt make the crates land unevenly and knock each
        // other, which gives small differences between runs a chance to grow.
        c.setPosition(Vec3(0.3f * i, 1.0f + 1.2f * i, 0.1f * i));
        c.setEulerAngles(Vec3(10.0f * i, 20.0f * i, 0));
        c.addComponent<Collider>();
        c.addComponent<Rigidbody>();
        crates.push_back(&c);
    }
    // 3 s either as 150 frames of one step or as frames of several steps.
    const int frames = 150 / framesSplit;
    // framesSplit must divide 150, or the integer division drops steps and the runs no longer
    // cover the same time. With 3 there are 50 frames of 0.06 s, each running three steps.
    for (int f = 0; f < frames; ++f) w.step(kStep * static_cast<float>(framesSplit));
    std::vector<Vec3> out;
    for (GameObject* c : crates) out.push_back(c->position());
    return out;
}

TEST(PhysicsDeterminism, SameScenarioGivesBitIdenticalResultsWhateverTheFrameSplit) {
    const std::vector<Vec3> a = pileUp(1);
    // The vectors are compared with plain equality and no tolerance, so a difference in the last
    // bit of a coordinate fails the test.
    EXPECT_EQ(a, pileUp(1));
    EXPECT_EQ(a, pileUp(3));
    // Guards against runs that agree for a trivial reason, such as all crates dropping through the
    // floor: a unit crate lying flat has its centre at 0.5.
    EXPECT_GT(a.back().y, 0.4f) << "the pile stands on the floor";
}

}  // namespace
