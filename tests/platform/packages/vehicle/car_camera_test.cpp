/*
 * Checks where the car camera stands and looks, first as plain calculations of pose and heading,
 * then on a camera following a car in the driving world. A view and a heading give a pose around
 * the target; the component moves toward that pose as frames run, or goes there at once on a
 * reset. The component tests set a target first, apart from the one that checks a camera without
 * any.
 */
#include "driving_world.h"

using namespace mg;
using namespace mg::test;

namespace {

void expectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(CarCameraPose, BehindAboveOrOverTheTargetByHeading) {
    // The default rig fixes the expected numbers: 6 back and 2.5 up to follow, 3.5 and 1.6 when
    // near, 18 up from the top. Facing +X, 6 back means x = -6.
    const CarCameraRig rig;
    const struct {
        const char* what;
        CarCameraView view;
        float heading;
        Vec3 position;
    } cases[] = {
        {"follow, facing +Z", CarCameraView::Follow, 0, Vec3(0, 2.5f, -6)},
        {"follow, facing +X", CarCameraView::Follow, 90, Vec3(-6, 2.5f, 0)},
        {"near, facing -Z", CarCameraView::Near, 180, Vec3(0, 1.6f, 3.5f)},
        {"top", CarCameraView::Top, 90, Vec3(0, 18, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Pose p = carCameraPose(c.view, rig, Vec3(0), c.heading);
        expectNear(p.position, c.position, 1e-4f);
        // It looks at the car (a point lookHeight above it), or straight down from above.
        const Vec3 toCar = normalized(Vec3(0, c.view == CarCameraView::Top ? 0 : rig.lookHeight, 0) - p.position);
        EXPECT_NEAR(dot(forward(p.rotation), toCar), 1, 1e-4);
    }
    // Seen from the top, the car's forward is up on the screen.
    expectNear(up(carCameraPose(CarCameraView::Top, rig, Vec3(0), 90).rotation), Vec3(1, 0, 0), 1e-4f);
}

// The second argument is the heading to keep when the direction has no level part; 7 is unlike the
// other results, so its use shows.
TEST(CarCameraPose, HeadingOfDirections) {
    EXPECT_NEAR(headingOf(Vec3(0, 0, 1), 7), 0, 1e-4);
    EXPECT_NEAR(headingOf(Vec3(1, 0, 0), 7), 90, 1e-4);
    EXPECT_NEAR(headingOf(Vec3(-1, 0.5f, 0), 7), -90, 1e-4);
    EXPECT_NEAR(headingOf(Vec3(0, 1, 0), 7), 7, 1e-4);  // straight up: keep the last one
}

class CarCameraTest : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        car = &makeCar();
        camera = &world.createObject("Car Camera").addComponent<CarCamera>();
        run(1);
    }
    GameObject& carObject() { return car->gameObject(); }
    GameObject& cameraObject() { return camera->gameObject(); }
    // Uses the car's full forward vector, pitch included, so it is compared while the car stands
    // still.
    Vec3 behindTheCar() const {
        const GameObject& o = car->gameObject();
        return o.position() - o.forward() * camera->distance + Vec3(0, camera->height, 0);
    }
    VehicleController* car = nullptr;
    CarCamera* camera = nullptr;
};

TEST_F(CarCameraTest, ResetViewPlacesItBehindTheCarLookingAtIt) {
    carObject().setEulerAngles(Vec3(0, 60, 0));
    camera->setTarget(carObject());
    // Leaving the follow view first proves that the reset restores the view as well as the place.
    // No frame runs in between, so the move is immediate.
    camera->switchView();
    camera->resetView();
    EXPECT_EQ(camera->currentView(), CarCameraView::Follow);
    expectNear(cameraObject().position(), behindTheCar(), 1e-3f);
    const Vec3 lookAt = carObject().position() + Vec3(0, camera->lookHeight, 0);
    EXPECT_NEAR(dot(cameraObject().forward(), normalized(lookAt - cameraObject().position())), 1, 1e-4);
}

TEST_F(CarCameraTest, FollowsTheDrivingCarFromBehind) {
    camera->setTarget(carObject());
    camera->resetView();
    hold("w");
    for (int second = 0; second < 6; ++second) {
        // Three seconds straight, then three in a right turn.
        if (second == 3) hold("d");
        run(1);
        SCOPED_TRACE(second);
        const Vec3 toCar = carObject().position() - cameraObject().position();
        const float flat = glm::length(Vec2(toCar.x, toCar.z));
        // The wide bounds let the camera trail while the car speeds up and turns; it just may not
        // run into the car or lose it.
        EXPECT_GT(flat, camera->distance * 0.5f);
        EXPECT_LT(flat, camera->distance * 2.5f);
        EXPECT_GT(dot(normalized(Vec3(toCar.x, 0, toCar.z)), carObject().forward()), 0.5f);  // behind it
        EXPECT_GT(dot(cameraObject().forward(), normalized(toCar)), 0.95f);                    // facing it
    }
    // Stopped, it settles in the follow place.
    release("w");
    release("d");
    hold("space");
    ASSERT_TRUE(runUntil([&] { return car->speed() < 0.1f; }, 8));
    run(3);
    expectNear(cameraObject().position(), behindTheCar(), 0.05f);
}

TEST_F(CarCameraTest, SwitchViewCyclesThroughTheViews) {
    camera->setTarget(carObject());
    // The cycle wraps from Top to Follow and on to Near, so the loop ends in the near view
    // measured below; one more switch then gives the top view.
    const CarCameraView order[] = {CarCameraView::Near, CarCameraView::Top, CarCameraView::Follow, CarCameraView::Near};
    for (CarCameraView v : order) {
        cameraObject().sendMessage("switchView", {}, true);
        EXPECT_EQ(camera->currentView(), v);
    }
    run(0.5f);
    const float nearFlat = glm::length(Vec2(carObject().position().x - cameraObject().position().x,
                                            carObject().position().z - cameraObject().position().z));
    EXPECT_NEAR(nearFlat, camera->nearDistance, 0.05f);
    camera->switchView();
    run(0.5f);
    EXPECT_NEAR(cameraObject().position().y - carObject().position().y, camera->topHeight, 0.05f);
}

TEST_F(CarCameraTest, WithoutTargetItStaysPut) {
    cameraObject().setPosition(Vec3(3, 4, 5));
    run(1);
    // Exact equality: without a target neither the updates nor a reset may move the camera at all.
    EXPECT_EQ(cameraObject().position(), Vec3(3, 4, 5));
    camera->resetView();
    EXPECT_EQ(cameraObject().position(), Vec3(3, 4, 5));
    // A target set later takes the camera behind it at its first late update.
    camera->setTarget(carObject());
    // A single frame is enough, so the camera jumps to a new target instead of gliding there.
    run(kDriveFrame);
    expectNear(cameraObject().position(), behindTheCar(), 1e-3f);
}

}  // namespace
