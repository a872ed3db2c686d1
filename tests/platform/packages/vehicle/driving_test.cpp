// The car on a flat floor, driven by the keyboard and the touch buttons.
#include "driving_world.h"

using namespace mg;
using namespace mg::test;

namespace {

// Starts each test with a car at rest on its wheels. Keys stay held until released, so a test lets
// go of them before a phase that needs free rolling.
class DrivingTestWithCar : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        car = &makeCar();
        run(1.0f);  // settle on the springs
    }
    GameObject& object() { return car->gameObject(); }
    // Full throttle until the car rolls ahead at `speed`.
    void reach(float speed) {
        hold("w");
        // The assertion leaves just this function on failure; the calling test goes on.
        ASSERT_TRUE(runUntil([&] { return car->forwardSpeed() >= speed; }, 15)) << "never reached " << speed;
        release("w");
    }
    VehicleController* car = nullptr;
};

TEST_F(DrivingTestWithCar, StandsStillOnItsWheels) {
    EXPECT_LT(car->speed(), 0.1f);
    EXPECT_EQ(car->groundedWheels(), 4);
    EXPECT_GT(object().up().y, 0.999f);
    EXPECT_EQ(car->gearText(), "N");
}

TEST_F(DrivingTestWithCar, ThrottleKeysAccelerate) {
    for (const char* key : {"w", "up"}) {
        SCOPED_TRACE(key);
        hold(key);
        float last = car->forwardSpeed();
        for (int second = 0; second < 5; ++second) {
            run(1.0f);
            // Each of the five seconds must add more than 1 unit per second, so a car that stalls
            // partway fails too.
            EXPECT_GT(car->forwardSpeed(), last + 1) << "second " << second;
            last = car->forwardSpeed();
        }
        release(key);
        // Braking to near standstill gives the next key the same start as the first.
        hold("s");
        ASSERT_TRUE(runUntil([&] { return car->forwardSpeed() < 0.5f; }, 10));
        release("s");
        run(1);
    }
}

TEST_F(DrivingTestWithCar, FullThrottleHoldsTopSpeedGoingStraight) {
    const float startHeading = heading(object());
    hold("w");
    ASSERT_TRUE(runUntil([&] { return car->speed() >= 0.95f * car->topSpeed; }, 20));
    // Ten more seconds at full throttle show that the speed is held between 98 and 101 percent of
    // the top speed, not merely touched.
    run(10);
    EXPECT_LE(car->speed(), car->topSpeed * 1.01f);
    EXPECT_GT(car->speed(), car->topSpeed * 0.98f);
    EXPECT_GT(object().position().z, 300);
    // The difference is taken as an angle, so a heading that wraps around cannot fake a large
    // turn.
    EXPECT_LT(std::fabs(deltaAngle(startHeading, heading(object()))), 3);
    EXPECT_EQ(car->gearText(), "5");
}

TEST_F(DrivingTestWithCar, TouchGasDrivesLikeTheKey) {
    car->GasDown();
    // One GasDown acts like a held key: it keeps the throttle on until GasUp.
    run(2);
    const float withButton = car->forwardSpeed();
    EXPECT_GT(withButton, 4);
    car->GasUp();
    run(0.5f);
    EXPECT_LT(car->forwardSpeed(), withButton);  // released: it coasts and slows
}

TEST_F(DrivingTestWithCar, BrakeStopsTheCarWithinBoundedTimeAndDistance) {
    const struct {
        const char* what;
        std::function<void()> press, lift;
    } brakes[] = {
        {"key s", [&] { hold("s"); }, [&] { release("s"); }},
        {"key down", [&] { hold("down"); }, [&] { release("down"); }},
        {"touch brake", [&] { car->BrakeDown(); }, [&] { car->BrakeUp(); }},
    };
    for (const auto& b : brakes) {
        SCOPED_TRACE(b.what);
        reach(20);
        const Vec3 from = object().position();
        b.press();
        // Stops waiting at the speed where the brake pedal would begin to reverse the car; the
        // result holds the seconds it took.
        const auto braked = runUntil([&] { return car->forwardSpeed() < car->reverseSwitchSpeed; }, 5);
        // Lifted before the assertion, so the pedal is not left down when the car fails to brake
        // in time.
        b.lift();
        ASSERT_TRUE(braked);
        EXPECT_LT(*braked, 3.0f);
        EXPECT_LT(distance(from, object().position()), 35.0f);
        // With no pedal pressed, the last bit of speed must still die out, and the car must then
        // stay at rest.
        EXPECT_TRUE(runUntil([&] { return car->speed() < 0.1f; }, 2)) << "does not come to rest";
        run(1);
        EXPECT_LT(car->speed(), 0.1f);
    }
}

TEST_F(DrivingTestWithCar, BrakePedalReversesOnceStopped) {
    reach(10);
    hold("s");
    ASSERT_TRUE(runUntil([&] { return car->forwardSpeed() < 0.5f; }, 5));
    run(3);
    EXPECT_LT(car->forwardSpeed(), -3);
    EXPECT_EQ(car->gearText(), "R");
    run(10);
    // Reverse has its own limit, with one percent of tolerance.
    EXPECT_GE(car->forwardSpeed(), -car->reverseSpeed * 1.01f);
    // The throttle brakes a car rolling backward before it drives ahead.
    release("s");
    hold("w");
    // A tenth of a second is too short to stop the backward roll, so the throttle must still show
    // up as brake and not as drive.
    run(0.1f);
    EXPECT_GT(car->demand().brake, 0);
    EXPECT_EQ(car->demand().drive, 0);
    ASSERT_TRUE(runUntil([&] { return car->forwardSpeed() > 2; }, 5));
}

TEST_F(DrivingTestWithCar, HandbrakeStopsTheCar) {
    reach(15);
    hold("space");
    EXPECT_TRUE(runUntil([&] { return car->speed() < 0.1f; }, 6));
}

TEST_F(DrivingTestWithCar, SteeringTurnsTheWayItIsTold) {
    const struct {
        const char* what;
        std::function<void()> press, lift;
        // Heading grows to the right, so +1 stands for a right turn and -1 for a left one.
        float sign;
    } turns[] = {
        {"key d", [&] { hold("d"); }, [&] { release("d"); }, 1},
        {"key right", [&] { hold("right"); }, [&] { release("right"); }, 1},
        {"key a", [&] { hold("a"); }, [&] { release("a"); }, -1},
        {"key left", [&] { hold("left"); }, [&] { release("left"); }, -1},
        {"touch right", [&] { car->RightDown(); }, [&] { car->RightUp(); }, 1},
        {"touch left", [&] { car->LeftDown(); }, [&] { car->LeftUp(); }, -1},
    };
    for (const auto& t : turns) {
        SCOPED_TRACE(t.what);
        reach(8);
        // Reaching the speed let go of the throttle; it is pressed again to keep the car moving
        // through the turn.
        hold("w");
        const float before = heading(object());
        const Vec3 from = object().position();
        const Vec3 ahead = object().forward();
        t.press();
        run(1.0f);
        t.lift();
        const float turned = deltaAngle(before, heading(object()));
        EXPECT_GT(turned * t.sign, 20);
        // For a car facing +Z that moved toward +X, the cross product points up, so a positive
        // value means the right side.
        EXPECT_GT(dot(cross(ahead, object().position() - from), kWorldUp) * t.sign, 0)  // moved to that side
            << "turned " << turned;
        EXPECT_GT(object().up().y, 0.95f);
        release("w");
        // Brings the car nearly to a stop, so that each way of steering starts from a similar
        // state.
        hold("s");
        ASSERT_TRUE(runUntil([&] { return car->forwardSpeed() < 0.5f; }, 5));
        release("s");
        run(1);
    }
}

TEST_F(DrivingTestWithCar, NoInputWithoutControl) {
    car->canControl = false;
    hold("w");
    hold("d");
    car->GasDown();
    run(2);
    EXPECT_LT(car->speed(), 0.1f);
    // Pressed keys must not even reach the controls, which is stricter than the car not moving.
    EXPECT_EQ(car->controls().throttle, 0);
    EXPECT_EQ(car->steerAngle(), 0);
    // Given back, the held keys drive at once; the touch press was dropped while control was away.
    car->canControl = true;
    run(1);
    EXPECT_GT(car->forwardSpeed(), 2);
    release("w");
    release("d");
    run(0.1f);
    // With both keys up, a remembered touch press would still show as throttle here.
    EXPECT_EQ(car->controls().throttle, 0);
}

TEST_F(DrivingTestWithCar, TakingControlAwayWhileDrivingBringsTheCarToRest) {
    reach(12);
    car->canControl = false;
    // No brake is pressed: losing control is itself enough to stop the car from a speed of 12.
    EXPECT_TRUE(runUntil([&] { return car->speed() < 0.1f; }, 8));
}

TEST_F(DrivingTestWithCar, StartEngineByMessageAndNoDriveWithTheEngineOff) {
    car->engineRunning = false;
    // The key stays down throughout, so the engine alone decides whether the car drives.
    hold("w");
    run(2);
    EXPECT_LT(car->speed(), 0.1f);
    object().sendMessage("StartEngine", {}, true);
    EXPECT_TRUE(car->isEngineRunning());
    run(2);
    EXPECT_GT(car->forwardSpeed(), 4);
    object().sendMessage("StopEngine", {}, true);
    EXPECT_FALSE(car->isEngineRunning());
    const float atStop = car->forwardSpeed();
    run(1);
    // The throttle is still held, yet the car slows, because a stopped engine gives no drive.
    EXPECT_LT(car->forwardSpeed(), atStop);
    EXPECT_EQ(problemLines(), 0u);
}

TEST_F(DrivingTestWithCar, HighDragSlowsTheCarMuchFaster) {
    // One pass of the comparison: the drag to set and the speed measured with it, filled in by the
    // loop and compared after both passes.
    struct Run {
        float drag;
        float speedAfterHalfSecond = 0;
    };
    Run runs[] = {{0}, {10}};
    for (Run& r : runs) {
        SCOPED_TRACE(r.drag);
        reach(15);
        bodyOf(*car).drag = r.drag;
        run(0.5f);
        r.speedAfterHalfSecond = car->speed();
        // Drag goes back to zero before braking, so the next pass can reach its speed unhindered.
        bodyOf(*car).drag = 0;
        hold("s");
        ASSERT_TRUE(runUntil([&] { return car->forwardSpeed() < 0.5f; }, 8));
        release("s");
        run(1);
    }
    EXPECT_GT(runs[0].speedAfterHalfSecond, 13);
    EXPECT_LT(runs[1].speedAfterHalfSecond, 1.5f);
}

TEST_F(DrivingTestWithCar, HighDragHoldsTheCarAgainstFullThrottle) {
    bodyOf(*car).drag = 10;
    hold("w");
    run(3);
    EXPECT_LT(car->speed(), 1.0f);
    // The throttle was never released, so lifting the drag must let the car pull away by itself.
    bodyOf(*car).drag = 0;
    run(2);
    EXPECT_GT(car->speed(), 4.0f);
}

TEST_F(DrivingTestWithCar, WheelModelsFollowTheWheels) {
    GameObject& model = world.createObject("Wheel FL", &object());
    // The model is a child of the car and starts at no set wheel place; the controller has to move
    // it there.
    car->frontLeftModel = model;
    hold("w");
    hold("a");
    run(1);
    // Compared in the car's own space, since the car has driven off and turned by now. Height gets
    // the wider tolerance because the wheel moves with its spring.
    const Vec3 local = object().inverseTransformPoint(model.position());
    const Vec3 expected = car->wheelPositions()[kFrontLeft];
    EXPECT_NEAR(local.x, expected.x, 0.01f);
    EXPECT_NEAR(local.z, expected.z, 0.01f);
    EXPECT_NEAR(local.y, expected.y, 0.2f);
    // Steered left: the model's axle turns with the wheel, its right end ahead of the car's axle line.
    EXPECT_GT(dot(model.right(), object().forward()), 0.1f);
}

// Cars as scenes author them, driven for three seconds at full throttle and then braked.
TEST_F(DrivingTest, AuthoredShapesDriveAndStayUpright) {
    const struct {
        const char* what;
        Vec3 size;
        DriveType drive;
        float speedAfterThreeSeconds;
    } cars[] = {
        {"default box collider", Vec3(1, 1, 1), DriveType::RearWheel, 7},
        {"saloon", Vec3(1.8f, 1.2f, 4.4f), DriveType::RearWheel, 10},
        {"van, front wheel drive", Vec3(2, 2, 5), DriveType::FrontWheel, 10},
        {"four by four", Vec3(2, 1.5f, 4), DriveType::AllWheel, 10},
    };
    // Earlier cars stay in the world, so each new one starts 20 further along x to keep clear of
    // them.
    float x = 0;
    for (const auto& c : cars) {
        SCOPED_TRACE(c.what);
        VehicleController& car = makeCar(c.size, Vec3(x, c.size.y, 0));
        car.driveType = c.drive;
        x += 20;
        // The keyboard reaches each car that has control, so the others are switched off and just
        // the new one answers the keys.
        for (VehicleController* other : world.findObjectsOfType<VehicleController>())
            if (other != &car) other->canControl = false;
        run(2);
        EXPECT_EQ(car.groundedWheels(), 4);
        EXPECT_LT(car.speed(), 0.1f);
        hold("w");
        run(3);
        release("w");
        EXPECT_GT(car.forwardSpeed(), c.speedAfterThreeSeconds);
        EXPECT_GT(car.gameObject().up().y, 0.95f);
        hold("s");
        EXPECT_TRUE(runUntil([&] { return car.forwardSpeed() < 0.5f; }, 5));
        release("s");
        EXPECT_GT(car.gameObject().up().y, 0.95f);
        // Taking control away lets the car come to rest after the brake is released, instead of
        // rolling on.
        car.canControl = false;
        run(2);
        EXPECT_EQ(car.groundedWheels(), 4);
        EXPECT_LT(car.speed(), 0.1f);
    }
}

TEST_F(DrivingTest, WithoutPhysicsOrBodyItSaysSoOnceAndDoesNothing) {
    // This object gets no Rigidbody, so the controller has nothing to drive.
    GameObject& bare = world.createObject("Bare");
    bare.addComponent<VehicleController>();
    hold("w");
    run(1);
    // Exactly one line after a whole second shows that the report is not repeated each frame.
    EXPECT_EQ(problemLines(), 1u);
    EXPECT_TRUE(world.log().contains("drives only with an installed physics world and a dynamic Rigidbody"));
}

}  // namespace
