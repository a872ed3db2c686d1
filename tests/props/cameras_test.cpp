// Cameras, signs and arrows that follow or face things, and the mouse cameras with the cursor service.
#include "props_fixture.h"

#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "props/camera_follow.h"
#include "props/camera_holder.h"

using namespace mg;
using namespace mg::props_test;

namespace {

// The input helpers each queue one event and step a frame, so a test can check the effect right
// after the call.
class Cameras : public PropsLevel {
protected:
    // A camera that renders above every camera of the level, tagged "MainCamera".
    void addMainCamera(Vec3 at) {
        Json cam = plainObject("mainCam", "MainCam");
        cam["tag"] = "MainCamera";
        cam["position"] = {at.x, at.y, at.z};
        cam["components"] = {{{"type", "Camera"}, {"fields", {{"depth", 50}}}}};
        addToLevel(cam);
    }
    void mouseTo(Vec2 at) {
        world.input().queueMouseMove(at);
        step();
    }
    void button(int b, bool down) {
        world.input().queueMouseButton(b, down);
        step();
    }
    void scroll(float amount) {
        world.input().queueScroll(amount);
        step();
    }
    ScreenSystem& screen() { return screenOf(world); }
};

TEST_F(Cameras, TheFollowCameraClosesTenPercentOfTheGapEachPhysicsStepAndKeepsItsHeight) {
    addToLevel(plainObject("followTarget", "FollowTarget"));
    // The target ends at z = 10, and the offset of -4 puts the camera's goal at z = 6. Its height
    // of 7 comes from its own position and not from the target.
    Json cam = withComponent("cf", "FollowCam", "CameraFollow", {{"target", ref("followTarget")}, {"ZOffset", -4}});
    cam["position"] = {0, 7, 0};
    addToLevel(cam);
    loadLevel();
    step();
    at("FollowTarget").setPosition(Vec3(10, 0, 10));
    const Vec3 before = at("FollowCam").position();
    world.step(0.02f);  // one physics step
    const Vec3 after = at("FollowCam").position();
    const Vec3 goal(10, 7, 6);
    EXPECT_NEAR(after.x, before.x + (goal.x - before.x) * 0.1f, 1e-4f);
    EXPECT_NEAR(after.z, before.z + (goal.z - before.z) * 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(after.y, 7.0f);
    // A tenth of the remaining gap per step never quite closes it, but after ten seconds the rest
    // is far below the tolerance.
    step(600);
    EXPECT_NEAR(at("FollowCam").position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(at("FollowCam").position().z, 6.0f, 1e-3f);
}

TEST(CameraFollowStep, MovesATenthOfTheWayInXAndZOnly) {
    // The goal in z is 20 + 5 = 25, so a tenth of the way is 2.5; in x it is 1. The target's
    // height of -5 is ignored.
    const Vec3 next = followStep(Vec3(0, 3, 0), Vec3(10, -5, 20), 5);
    EXPECT_FLOAT_EQ(next.x, 1.0f);
    EXPECT_FLOAT_EQ(next.y, 3.0f);
    EXPECT_FLOAT_EQ(next.z, 2.5f);
}

// One row of the sign test: onlyOnStart is given to the component, and followsTheCamera is the
// result expected of it.
struct LookCase {
    const char* name;
    bool onlyOnStart;
    bool followsTheCamera;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages in place of
// raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class SignFacing : public Cameras, public ::testing::WithParamInterface<LookCase> {};

// The camera moves from the +z side of the sign to the +x side. A sign that follows ends with a
// forward x of 1, and one that looked only at the start keeps 0.
TEST_P(SignFacing, FacesTheMainCameraAtStartAndFollowsItUnlessOnlyOnStart) {
    addMainCamera(Vec3(0, 0, 10));
    addToLevel(withComponent("sign", "Sign", "LookAtCamera", {{"lookOnlyOnStart", GetParam().onlyOnStart}}));
    loadLevel();
    step(2);
    EXPECT_NEAR(at("Sign").forward().z, 1.0f, 1e-4f);
    at("MainCam").setPosition(Vec3(10, 0, 0));
    step(2);
    EXPECT_NEAR(at("Sign").forward().x, GetParam().followsTheCamera ? 1.0f : 0.0f, 1e-4f);
}

// The case name becomes part of the test's name, so it must be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Props, SignFacing,
                         ::testing::Values(LookCase{"EveryFrame", false, true}, LookCase{"OnlyOnStart", true, false}),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST_F(Cameras, LookatRemovesItsObjectAfterItsTime) {
    addToLevel(withComponent("la", "Temporary", "Lookat", {{"destroytime", 2}}));
    loadLevel();
    // Two seconds are 120 frames. The checks at 115 and 125 leave five frames on each side for
    // rounding in the summed time.
    step(60 * 2 - 5);
    EXPECT_NE(find("Temporary"), nullptr);
    step(10);
    EXPECT_EQ(find("Temporary"), nullptr);
}

TEST_F(Cameras, CursorLockHideHidesTheCursorAndKeepsItLocked) {
    addToLevel(withComponent("clh", "CursorLock", "CursorLockHide", Json::object()));
    loadLevel();
    step(2);
    EXPECT_FALSE(screen().cursorVisible());
    EXPECT_TRUE(screen().cursorLocked());
    // A release from outside lasts only until the next frame, when the component locks the cursor
    // again.
    screen().lockCursor(false);
    step();
    EXPECT_TRUE(screen().cursorLocked());
}

// The inactive checkpoint is not pointed at, so the arrow starts with its forward along +z. Once
// active at x = -10 it turns the arrow to -x, and switching it off leaves that direction in place.
TEST_F(Cameras, TheArrowPointsAtTheActiveCheckpointAndKeepsItsWayWithoutOne) {
    Json cp = plainObject("checkpoint", "Checkpoint", false);
    cp["tag"] = "CP";
    cp["position"] = {-10, 0, 0};
    addToLevel(cp);
    addToLevel(withComponent("ap", "Arrow", "ArrowPointer", Json::object()));
    loadLevel();
    step(2);
    EXPECT_NEAR(at("Arrow").forward().z, 1.0f, 1e-4f);
    at("Checkpoint").setActive(true);
    step();
    EXPECT_NEAR(at("Arrow").forward().x, -1.0f, 1e-4f);
    at("Checkpoint").setActive(false);
    step();
    EXPECT_NEAR(at("Arrow").forward().x, -1.0f, 1e-4f);
}

class OrbitCamera : public Cameras {
protected:
    // Without a holder the field is left out altogether. The holder object is still in the level,
    // but the camera has no reference to it.
    void addOrbit(bool withHolder) {
        addToLevel(plainObject("holder", "Holder"));
        // Edits the entry already added to the level's data, so it has to happen before loadLevel.
        object("holder")["position"] = {0, 1, 0};
        Json fields = Json::object();
        if (withHolder) fields["Holder"] = ref("holder");
        addToLevel(withComponent("orbit", "Orbit", "CameraHolder", fields));
    }
    CameraHolder& orbit() { return component<CameraHolder>("Orbit"); }
};

TEST_F(OrbitCamera, StandsFiveUnitsBehindItsHolderAndTurnsWithTheMouseWhileAButtonIsHeld) {
    addOrbit(true);
    loadLevel();
    step(2);
    EXPECT_NEAR(distance(at("Orbit").position(), Vec3(0, 1, 0)), 5.0f, 1e-4f);
    EXPECT_TRUE(screen().cursorVisible());
    // Brings the mouse to its starting point with no button held, so that this jump does not turn
    // the camera and only the next 100 pixels count.
    mouseTo(Vec2(1000, 500));
    button(1, true);
    mouseTo(Vec2(1100, 500));  // 100 pixels right: 10 on the mouse axis
    // 10 × 250 × 0.02 makes 50.
    EXPECT_NEAR(orbit().x, 10 * 250 * 0.02f, 1e-3f);
    EXPECT_FALSE(screen().cursorVisible());
    EXPECT_TRUE(screen().cursorLocked());
    EXPECT_NEAR(distance(at("Orbit").position(), Vec3(0, 1, 0)), 5.0f, 1e-4f);
    // Letting go gives the cursor back, both visible and unlocked.
    button(1, false);
    EXPECT_TRUE(screen().cursorVisible());
    EXPECT_FALSE(screen().cursorLocked());
}

TEST_F(OrbitCamera, ThePitchStopsAtItsLimits) {
    addOrbit(true);
    loadLevel();
    step(2);
    mouseTo(Vec2(1000, 500));
    button(0, true);
    mouseTo(Vec2(1000, 0));  // far down: the pitch rises to its top limit
    EXPECT_FLOAT_EQ(orbit().y, 80.0f);
    // The way back is 1000 pixels, twice the first move, and long enough to cross the whole range
    // from 80 to -20.
    mouseTo(Vec2(1000, 1000));
    EXPECT_FLOAT_EQ(orbit().y, -20.0f);
}

TEST_F(OrbitCamera, TheTopLeftCornerWhereTheButtonsAreDoesNotTurnIt) {
    addOrbit(true);
    loadLevel();
    step(2);
    // Screen y grows upwards, so 1000 is 80 pixels below the top of a screen 1080 high. A drag
    // begun here neither turns the camera nor hides the cursor.
    mouseTo(Vec2(100, 1000));
    button(0, true);
    mouseTo(Vec2(200, 1000));
    EXPECT_FLOAT_EQ(orbit().x, 0.0f);
    EXPECT_TRUE(screen().cursorVisible());
}

// At 160 dpi the corner ends between 379 and 381 pixels from the left. At 400 dpi it has grown to
// take in x = 700 at 400 pixels below the top, but not at 600.
TEST(OrbitCorner, ScalesWithTheScreenDensityFrom200Dpi) {
    EXPECT_TRUE(inOrbitDeadCorner(Vec2(379, 1080 - 249), 1080, 160));
    EXPECT_FALSE(inOrbitDeadCorner(Vec2(381, 1080 - 249), 1080, 160));
    EXPECT_TRUE(inOrbitDeadCorner(Vec2(700, 1080 - 400), 1080, 400));
    EXPECT_FALSE(inOrbitDeadCorner(Vec2(700, 1080 - 600), 1080, 400));
}

// -370 + 360 is -10 and 400 - 360 is 40, both within the limits. 100 needs no wrap and is cut to
// 80.
TEST(OrbitPitch, WrapsOnceThenClamps) {
    EXPECT_FLOAT_EQ(orbitPitch(-370, -20, 80), -10.0f);
    EXPECT_FLOAT_EQ(orbitPitch(400, -20, 80), 40.0f);
    EXPECT_FLOAT_EQ(orbitPitch(100, -20, 80), 80.0f);
}

TEST_F(OrbitCamera, TheWheelMovesItNearerAndNeverCloserThanTwoBeforeTheNextWheelStep) {
    addOrbit(true);
    loadLevel();
    step(2);
    // A scroll of 0.1 moves the camera two units, from 5 to 3.
    scroll(0.1f);
    EXPECT_NEAR(distance(at("Orbit").position(), Vec3(0, 1, 0)), 3.0f, 1e-4f);
    // The second scroll goes to 1, below the minimum, and stays there for that frame; the limit of
    // 2 takes hold on the following one.
    scroll(0.1f);
    EXPECT_NEAR(orbit().currDistance, 1.0f, 1e-4f);
    step();
    EXPECT_NEAR(orbit().currDistance, 2.0f, 1e-4f);
}

// The distance still goes from 5 to 3, but with nothing to orbit the authored position remains.
// Holding a button does not hide the cursor either.
TEST_F(OrbitCamera, WithoutAHolderTheWheelChangesTheDistanceButTheCameraStaysAndNothingFails) {
    addOrbit(false);
    object("orbit")["position"] = {3, 4, 5};
    loadLevel();
    step(2);
    scroll(0.1f);
    button(1, true);
    mouseTo(Vec2(1500, 600));
    EXPECT_NEAR(orbit().currDistance, 3.0f, 1e-4f);
    const Vec3 p = at("Orbit").position();
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    EXPECT_FLOAT_EQ(p.y, 4.0f);
    EXPECT_FLOAT_EQ(p.z, 5.0f);
    EXPECT_TRUE(screen().cursorVisible());
    EXPECT_EQ(world.errorCount(), 0u);
}

// The control component is given no fields, so it has to reach the rig and the main camera without
// references from the level.
class TestCameraRig : public Cameras {
protected:
    void SetUp() override {
        Cameras::SetUp();
        Json rig = plainObject("rig", "CameraP");
        rig["children"] = Json::array();
        addToLevel(rig);
        addMainCamera(Vec3(0, 2, -6));
        addToLevel(withComponent("tm", "RigControl", "test_mera_ch", Json::object()));
    }
    Camera& cam() { return component<Camera>("MainCam"); }
};

TEST_F(TestCameraRig, TheWheelNarrowsTheViewButNeverBelowTen) {
    loadLevel();
    step(2);
    EXPECT_FLOAT_EQ(cam().fieldOfView(), 60.0f);
    // Here a negative scroll narrows the view, by 20 for a scroll of 1.
    scroll(-1);
    EXPECT_FLOAT_EQ(cam().fieldOfView(), 40.0f);
    scroll(-2.8f);  // to 4
    EXPECT_FLOAT_EQ(cam().fieldOfView(), 10.0f);
}

TEST_F(TestCameraRig, TheRightButtonTurnsTheRigWithoutPitchAndTheMiddleButtonPutsEverythingBack) {
    loadLevel();
    step(2);
    mouseTo(Vec2(1000, 500));
    button(1, true);
    // 10 pixels right are 1 on the mouse axis and turn the rig by 10 degrees; the upward part of
    // the move has to leave the pitch at 0.
    mouseTo(Vec2(1010, 520));  // 1 to the right, 2 up on the mouse axes
    EXPECT_NEAR(at("CameraP").eulerAngles().y, 10.0f, 1e-3f);
    EXPECT_NEAR(at("CameraP").eulerAngles().x, 0.0f, 1e-3f);
    button(1, false);
    // The scroll and the displaced camera add to the turn of the rig, so the middle button has
    // three things to restore: rotation, field of view and camera position.
    scroll(1);
    at("MainCam").setPosition(Vec3(9, 9, 9));
    button(2, true);
    EXPECT_NEAR(at("CameraP").eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(cam().fieldOfView(), 60.0f);
    EXPECT_NEAR(at("MainCam").position().z, -6.0f, 1e-4f);
}

}  // namespace
