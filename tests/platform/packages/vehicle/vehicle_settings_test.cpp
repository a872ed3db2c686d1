// The package-wide settings: enter and exit keys and the steering mode.
#include "driving_world.h"
#include "platform/packages/vehicle/vehicle_settings.h"

using namespace mg;
using namespace mg::test;

namespace {

// Records, in its update, whether the package's keys were pressed in that frame.
class KeyProbe : public Component {
public:
    // Adds one entry per frame, so the index in the vectors is the number of the step. The keys
    // are asked from inside update because a press counts for a single frame and could be gone
    // after it.
    void update() override {
        enter.push_back(enterKeyPressed(world()));
        exit.push_back(exitKeyPressed(world()));
    }
    std::vector<bool> enter, exit;
};

class VehicleKeysTest : public ::testing::Test {
protected:
    KeyProbe& probe() { return world.createObject("Probe").addComponent<KeyProbe>(); }
    World world;
};

TEST_F(VehicleKeysTest, BothKeysAreFByDefaultAndCountOnlyInTheFrameOfThePress) {
    KeyProbe& p = probe();
    EXPECT_EQ(currentVehicleSettings(world).enterKey, "f");
    EXPECT_EQ(currentVehicleSettings(world).exitKey, "f");
    // The four steps are: nothing pressed, the press, the key held, the release. They line up with
    // the four expected entries, where the second alone is true.
    world.step(kDriveFrame);
    world.input().queueKeyDown("f");
    world.step(kDriveFrame);
    world.step(kDriveFrame);  // still held
    world.input().queueKeyUp("f");
    world.step(kDriveFrame);
    EXPECT_EQ(p.enter, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(p.exit, (std::vector<bool>{false, true, false, false}));
}

TEST_F(VehicleKeysTest, KeysAreLookedUpByTheirSetNames) {
    // Changes the world's own settings through a reference. The probe looks the keys up anew in
    // its update, so a later change counts from the next frame.
    VehicleSettings& s = vehicleSettings(world);
    // Filled, not assigned from "x": g++ 12 at -O3 reports a false -Wrestrict for a one-letter literal here.
    s.enterKey.assign(1, 'e');
    s.exitKey.assign(1, 'x');
    KeyProbe& p = probe();
    const struct {
        const char* key;
        bool enter, exit;
    } presses[] = {{"e", true, false}, {"x", false, true}, {"f", false, false}, {"E", false, false}};
    // The key up is queued after the step and is taken in by the next one, together with the
    // following row's key down. That works because neighbouring rows use different keys. The "f"
    // row shows that the default has been replaced, and the "E" row that names are compared with
    // their case.
    for (const auto& press : presses) {
        SCOPED_TRACE(press.key);
        world.input().queueKeyDown(press.key);
        world.step(kDriveFrame);
        world.input().queueKeyUp(press.key);
        EXPECT_EQ(p.enter.back(), press.enter);
        EXPECT_EQ(p.exit.back(), press.exit);
    }
    // "x" was released during the loop, so the key down below is a fresh press; the false result
    // comes from the cleared name and not from a key still held.
    s.exitKey.clear();  // no exit key at all
    world.input().queueKeyDown("x");
    world.step(kDriveFrame);
    EXPECT_FALSE(p.exit.back());
}

TEST_F(DrivingTest, SteeringModeSwitchesByOperationName) {
    VehicleController& car = makeCar();
    GameObject& o = car.gameObject();
    EXPECT_EQ(car.steeringMode(), SteeringMode::TouchButtons);
    // The rows build on each other, as tilt and wheel are separate switches that keep their state.
    // The third row turns tilt on over a wheel that is still on, so turning tilt off in the fourth
    // brings the wheel back, and the last row leaves neither.
    const struct {
        std::vector<const char*> operations;
        SteeringMode mode;
    } steps[] = {
        {{"TiltOn"}, SteeringMode::Tilt},
        {{"TiltOff", "WheelOn"}, SteeringMode::SteeringWheel},
        {{"TiltOn"}, SteeringMode::Tilt},  // tilt wins while both are on
        {{"TiltOff"}, SteeringMode::SteeringWheel},
        {{"WheelOff"}, SteeringMode::TouchButtons},
    };
    for (const auto& step : steps) {
        for (const char* op : step.operations) o.sendMessage(op, {}, true);
        EXPECT_EQ(car.steeringMode(), step.mode) << step.operations.front();
    }
    // Ends on 0, so that the refused 7 below is followed by a check for touch buttons.
    for (int mode : {1, 2, 0}) {
        o.sendMessage("SetSteeringMode", mode, true);
        EXPECT_EQ(car.steeringMode(), static_cast<SteeringMode>(mode));
    }
    o.sendMessage("SetSteeringMode", 7, true);
    EXPECT_EQ(car.steeringMode(), SteeringMode::TouchButtons);
    EXPECT_TRUE(world.log().contains("no steering mode 7"));
    // Package-wide: a second car reads the same mode.
    VehicleController& other = makeCar(Vec3(1.8f, 1, 4), Vec3(10, 1.2f, 0));
    // The message goes to the first car's object, and the mode is read from the second.
    o.sendMessage("WheelOn", {}, true);
    EXPECT_EQ(other.steeringMode(), SteeringMode::SteeringWheel);
}

// Each mode steers from its own source; the others' sources are ignored.
TEST_F(DrivingTest, EachSteeringModeReadsItsOwnSource) {
    // Rows with sign 0 feed the sources that the mode must ignore and leave its own at rest, so
    // any turn there means a wrong source was read.
    const struct {
        const char* what;
        SteeringMode mode;
        float tiltX, wheelAxis;
        bool rightButton;
        float sign;  // expected turn: 1 right, -1 left, 0 straight
    } cases[] = {
        {"tilt right", SteeringMode::Tilt, 0.4f, 0, false, 1},
        {"tilt left", SteeringMode::Tilt, -0.4f, 0, false, -1},
        {"tilt ignores the buttons and the wheel", SteeringMode::Tilt, 0, -1, true, 0},
        {"wheel right", SteeringMode::SteeringWheel, 0, 0.8f, false, 1},
        {"wheel left", SteeringMode::SteeringWheel, 0, -0.8f, false, -1},
        {"wheel ignores tilt and buttons", SteeringMode::SteeringWheel, 0.5f, 0, true, 0},
        {"buttons ignore tilt and the wheel", SteeringMode::TouchButtons, 0.5f, 0.8f, false, 0},
    };
    const std::string axis = currentVehicleSettings(world).steeringWheelAxis;
    // There is no steering wheel object in this test to provide the axis, so the test registers it
    // and writes the values itself.
    world.input().registerVirtualAxis(axis);
    // The cars of earlier rows stay in the world, so each new one starts 30 further along x, from
    // -120 to 60, out of the others' way.
    float x = -120;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VehicleController& car = makeCar(Vec3(1.8f, 1, 4), Vec3(x, 1.2f, 0));
        x += 30;
        vehicleSettings(world).setSteeringMode(c.mode);
        // Tilt and axis belong to the world and not to a car. Both are written in every row, zeros
        // included, so nothing carries over from the row before.
        world.input().setAcceleration(Vec3(c.tiltX, 0, 0));
        world.input().setVirtualAxis(axis, c.wheelAxis);
        if (c.rightButton) car.RightDown();
        car.GasDown();
        const float before = heading(car.gameObject());
        run(2);
        // The difference is taken as an angle, so a heading that passes the wrap-around point does
        // not look like a huge turn.
        const float turned = deltaAngle(before, heading(car.gameObject()));
        // Multiplying by the sign lets one comparison serve both sides: a left turn of -20 with
        // sign -1 gives 20. Going straight may drift by up to 2 degrees.
        if (c.sign == 0)
            EXPECT_NEAR(turned, 0, 2);
        else
            EXPECT_GT(turned * c.sign, 15);
        // The gas is still down and the car stays in the world, so control is taken from it before
        // the next row changes the shared mode and input.
        car.canControl = false;
        run(0.1f);
    }
}

}  // namespace
