// The orbiting event camera: a turn of RotateSpeed x time scale degrees about the vertical axis through the target
// (plus the offset) every frame, looking at that point.
#include "mission/event_camera.h"
#include "mission/register_mission.h"
#include "platform/all/platform_types.h"
#include "platform/core/world.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mg;

namespace {

// The focus is the target (2, 0, 3) plus the offset (0, 1, 0), that is (2, 1, 3). The camera
// starts 10 units along x and 4 above it, at a bearing of 90 degrees.
class Orbit : public ::testing::Test {
protected:
    void SetUp() override {
        installPlatformSystems(world);
        target.setPosition(Vec3(2, 0, 3));
        // The camera is inactive before the component is added, so each test can still set fields
        // such as StartPoint before activation uses them.
        camera.setActive(false);
        camera.setPosition(Vec3(12, 5, 3));
        orbit = &camera.addComponent<EventCamera>();
        orbit->Target = target;
        orbit->Offset = Vec3(0, 1, 0);
        orbit->RotateSpeed = 2;
    }
    // The camera's bearing around the focus, in degrees.
    float bearing() const {
        const Vec3 d = camera.position() - Vec3(2, 1, 3);
        return glm::degrees(std::atan2(d.x, d.z));
    }

    // Has to be declared before the two references, whose initialisers create their objects in it.
    World world;
    GameObject& target = world.createObject("Target");
    GameObject& camera = world.createObject("EventCamera");
    EventCamera* orbit = nullptr;
};

TEST_F(Orbit, TurnsByItsSpeedTimesTheTimeScaleEveryFrameLookingAtTheFocus) {
    camera.setActive(true);
    const float start = bearing();
    world.stepFrames(10, 1.0f / 60.0f);
    // 10 frames x 2 degrees x scale 1 give 20; the next ten add 20 more, and ten at scale 0.5 add
    // 10, making 50. The remainder keeps the difference within half a turn, so a jump of atan2 at
    // 180 degrees cannot spoil it.
    EXPECT_NEAR(std::remainder(bearing() - start, 360.0f), 20.0f, 1e-3) << "degrees per frame, not per second";
    world.stepFrames(10, 1.0f / 30.0f);
    EXPECT_NEAR(std::remainder(bearing() - start, 360.0f), 40.0f, 1e-3) << "the frame length does not count";
    world.setTimeScale(0.5f);
    world.stepFrames(10, 1.0f / 60.0f);
    EXPECT_NEAR(std::remainder(bearing() - start, 360.0f), 50.0f, 1e-3);
    const Vec3 toFocus = normalize(Vec3(2, 1, 3) - camera.position());
    EXPECT_NEAR(dot(camera.forward(), toFocus), 1.0f, 1e-4);
    EXPECT_NEAR(distance(camera.position(), Vec3(2, 1, 3)), distance(Vec3(12, 5, 3), Vec3(2, 1, 3)), 1e-3) << "it keeps its distance";
    EXPECT_NEAR(camera.position().y, 5, 1e-4);
}

TEST_F(Orbit, StartsFromItsStartPoint) {
    GameObject& start = world.createObject("Start");
    start.setPosition(Vec3(2, 6, -7));
    start.setEulerAngles(Vec3(0, 30, 0));
    orbit->StartPoint = start;
    orbit->RotateSpeed = 0;
    camera.setActive(true);
    // No frame has been stepped yet, so activation itself places the camera. It also takes over
    // the start point's rotation, which does not face the focus.
    EXPECT_NEAR(distance(camera.position(), start.position()), 0, 1e-5);
    // A quaternion and its negative describe the same rotation, hence the absolute value.
    EXPECT_NEAR(std::fabs(glm::dot(camera.rotation(), start.rotation())), 1.0f, 1e-5);
}

TEST_F(Orbit, AtTimeScaleZeroItStandsStill) {
    camera.setActive(true);
    // One normal frame first, so the camera is already orbiting and facing the focus when time
    // stops.
    world.step(1.0f / 60.0f);
    const Vec3 before = camera.position();
    world.setTimeScale(0);
    world.stepFrames(30, 1.0f / 60.0f);
    EXPECT_NEAR(distance(camera.position(), before), 0, 1e-5);
}

}  // namespace
