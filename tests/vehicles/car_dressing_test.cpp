// The car's dressing: the dummy driver who sits in the car a second after the player gets in and leaves with them;
// the door that opens when the player walks up; the burst tyre's pose; the indicator that turns with the car's
// heading; and the lights that come on and play when something passes.
#include "vehicle_fixture.h"

#include "platform/anim/animation.h"
#include "vehicles/tyrebrust.h"

using namespace mg;
using namespace mg::vehicle_test;

namespace car_dressing_test {

// The dummy starts hidden, and a separate holder object carries the `driver` component that shows
// and hides it. The HUD buttons reach that component by operation name, so tests can either tap
// the buttons or send the same messages directly.
class DummyDriver : public VehicleLevel {
protected:
    void SetUp() override {
        VehicleLevel::SetUp();
        addToLevel(plainObject("dd.dummy", "DummyDriver", false));
        Json holder = plainObject("dd.holder", "DriverSeat");
        holder["components"] = {{{"type", "driver"}, {"fields", {{"driverdummy", ref("dd.dummy")}}}}};
        addToLevel(holder);
        // The get-in and get-out buttons also seat and unseat the dummy driver.
        fieldsOf("sitInButton", "Button")["onClick"] = Json::array({{{"target", ref("dd.holder")}, {"operation", "sitcar"}}});
        // Assigning an array replaces the button's whole onClick list, so this call is its one
        // entry.
        fieldsOf("getOutButton", "Button")["onClick"] = Json::array({{{"target", ref("dd.holder")}, {"operation", "outofcar"}}});
        loadAndStart();
    }
};

TEST_F(DummyDriver, TheDriverSitsInTheCarASecondAfterGettingIn) {
    ASSERT_TRUE(tap("HUD/SitInCar"));
    const std::int64_t pressed = world.frameCount();
    EXPECT_FALSE(shown("DummyDriver"));
    ASSERT_TRUE(until([&] { return shown("DummyDriver"); }, 1.5f));
    EXPECT_NEAR(static_cast<double>(world.frameCount() - pressed) * kFrame, 1.0, 0.05);
}

TEST_F(DummyDriver, GettingOutHidesTheDriverAtOnceAndAgainASecondLater) {
    ASSERT_TRUE(tap("HUD/SitInCar"));
    // 70 frames is just past the one-second delay, so the driver is seated before the exit is
    // tested.
    step(70);
    ASSERT_TRUE(shown("DummyDriver"));
    ASSERT_TRUE(until([&] { return shown("HUD/GetOutOfCar"); }, 5));
    ASSERT_TRUE(tap("HUD/GetOutOfCar"));
    EXPECT_FALSE(shown("DummyDriver"));
    EXPECT_EQ(logged("driverexit"), 1u);
}

// With sitcar at frame 0 and outofcar at frame 30, the show falls due at frame 60 and the second
// hide at frame 90. The checks at frames 70 and 100 land after each. The exit does not cancel the
// pending show; its delayed hide undoes it.
TEST_F(DummyDriver, AQuickExitUndoesTheDriverStillToCome) {
    GameObject& seat = at("DriverSeat");
    // Messages go straight to the component, so the timing does not depend on when the HUD offers
    // the get-out button.
    seat.sendMessage("sitcar");
    step(30);
    seat.sendMessage("outofcar");
    step(40);
    EXPECT_TRUE(shown("DummyDriver")) << "the get-in's show a second after it";
    step(30);
    EXPECT_FALSE(shown("DummyDriver")) << "the get-out's second hide";
}

class CarDoor : public VehicleLevel {};

TEST_F(CarDoor, TheDoorOpensWhenThePlayerWalksUpAndNotForOthers) {
    addToLevel(animatedModel("cd.car", "ParkedCar", {"carin"}));
    addToLevel(triggerObject("cd.zone", "DoorZone", Vec3(6, 1, 0), "cardooropen", {{"dummy", ref("cd.car")}}));
    addToLevel(movingBody("cd.box", "Box", "Untagged", Vec3(6, 1, 10)));
    loadAndStart();
    moveTo("Box", Vec3(6, 1, 0));
    moveTo("Box", Vec3(6, 1, 10));
    // The zone logs the box's entry too, which proves that the box reached it. The unchanged pose
    // below therefore means that it was noticed and turned down.
    EXPECT_EQ(logged("asdsd"), 1u);
    EXPECT_EQ(pose("ParkedCar"), "Rest");
    walkTo(Vec3(6, 1, 0));
    step();
    EXPECT_EQ(logged("asdsd"), 2u);
    EXPECT_EQ(pose("ParkedCar"), "carin");
}

class CarProps : public VehicleLevel {};

TEST_F(CarProps, ABurstTyreTakesItsPoseWhenCreated) {
    Json tyre = plainObject("cp.tyre", "Tyre", false);
    // Tyre and parent both get rotations of their own, so the expected result can only appear if
    // the component sets the world rotation over both.
    tyre["rotation"] = {0, 90, 0};
    tyre["components"] = {{{"type", "tyrebrust"}}};
    Json parent = plainObject("cp.wheelarch", "WheelArch");
    parent["rotation"] = {0, 30, 0};
    parent["children"] = {tyre};
    addToLevel(parent);
    loadAndStart();
    at("WheelArch/Tyre").setActive(true);
    const Quat expected = quatFromEuler(kBurstTyreEuler);
    const Quat actual = at("WheelArch/Tyre").rotation();
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(expected, actual)), 1.0f, 1e-5) << "a world rotation, whatever the parent's";
}

TEST_F(CarProps, TheIndicatorTurnsAgainstTheCarsHeading) {
    Json needle = plainObject("cp.needle", "Needle");
    needle["components"] = {{{"type", "WheelRotation"}, {"fields", {{"target", ref("car")}}}}};
    addToLevel(needle);
    loadAndStart();
    getIntoCar();
    keyDown("w");
    keyDown("d");
    step(90);
    keyUp("d");
    keyUp("w");
    step();
    const float yaw = car().eulerAngles().y;
    EXPECT_GT(yaw, 5.0f) << "the car turned right";
    const Vec3 shown = at("Needle").localEulerAngles();
    EXPECT_NEAR(shown.x, 0.0f, 1e-3);
    EXPECT_NEAR(shown.y, 0.0f, 1e-3);
    // Angles wrap at 360, so the sum is reduced to its distance from the nearest full turn. With a
    // yaw of 20 the needle may read 340: the sum is 360 and the remainder 0.
    EXPECT_NEAR(std::remainder(shown.z + yaw, 360.0f), 0.0f, 0.5f);
}

TEST_F(CarProps, AnIndicatorWithoutATargetStaysAsItIsAndSaysSoOnce) {
    Json needle = plainObject("cp.needle", "Needle");
    needle["rotation"] = {0, 0, 30};
    needle["components"] = {{{"type", "WheelRotation"}}};
    addToLevel(needle);
    loadAndStart();
    // Ten frames give a message repeated on each update the chance to show up in the count below.
    step(10);
    EXPECT_NEAR(at("Needle").localEulerAngles().z, 30.0f, 1e-3);
    std::size_t errors = 0;
    for (const auto& line : world.log().lines())
        if (line.text.find("no target to follow") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1u);
}

TEST_F(CarProps, TheLightsComeOnAndPlayWhenSomethingPasses) {
    Json lights = plainObject("cp.lights", "StreetLights");
    // The clip does not start by itself, so finding it playing later shows that the zone started
    // it. It loops, so it cannot run out before the check.
    lights["components"] = {{{"type", "Animation"},
                             {"fields", {{"clips", {{{"name", "Flash"}, {"length", 2}, {"loop", true}}}}, {"playAutomatically", false}}}}};
    addToLevel(lights);
    addToLevel(triggerObject("cp.zone", "LightZone", Vec3(6, 1, 0), "CarLights", {{"lightToActivate", ref("cp.lights")}}));
    loadAndStart();
    // The lights were not authored as hidden, so being off here is the work of the zone's
    // component at the start.
    EXPECT_FALSE(shown("StreetLights"));
    walkTo(Vec3(6, 1, 0));
    step();
    EXPECT_TRUE(shown("StreetLights"));
    EXPECT_EQ(at("StreetLights").getComponent<Animation>()->playingClip(), "Flash");
}

}  // namespace car_dressing_test
