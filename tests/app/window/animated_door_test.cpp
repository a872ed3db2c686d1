// A door moved by its animator's clip moves in the window: a red box that blocks the view goes up out of the
// picture once its animator says "open", as the driving test level's garage door does when the car reaches it.
#include "window_test_support.h"

#include "app/window/scene_view.h"
#include "platform/anim/animator.h"

using namespace mg;
using namespace mg::test;

namespace {

// Closed -> Open when the int "door" is 1; "Open" lifts the door from y 0 to y 6 in half a second.
AnimatorController liftingDoor() {
    AnimationCurve lift;
    lift.property = "position";
    lift.keys = {CurveKey{0, {0, 0, 0, 0}}, CurveKey{0.5f, {0, 6, 0, 0}}};
    parseCurveProperty(lift);
    AnimatorState closed, open;
    closed.name = "Closed";
    open.name = "Open";
    open.length = 0.5f;
    open.curves = {lift};
    AnimatorTransition opens;
    opens.from = "Closed";
    opens.to = "Open";
    opens.duration = 0;
    opens.conditions = {AnimatorCondition{"door", ConditionMode::Equals, 1}};
    AnimatorController c;
    c.parameters = {AnimatorParameter{"door", AnimatorParameterType::Int, {}}};
    c.layers = {AnimatorLayer{"Base", {closed, open}, "", {opens}}};
    return c;
}

class AnimatedDoor : public WindowTest {
protected:
    // The door fills the middle of a camera looking at it from 4 units away.
    Animator& door() {
        camera({0, 0, -4}, {0, 0, 0});
        GameObject& d = mesh("Door", "box", {0, 0, 0}, {1, 0, 0, 1}).gameObject();
        d.setLocalScale({3, 3, 0.2f});
        Animator& a = d.addComponent<Animator>();
        a.setController(liftingDoor());
        return a;
    }
};

TEST_F(AnimatedDoor, ClosedDoorFillsTheMiddleOfThePicture) {
    MG_REQUIRE_DISPLAY();
    door();
    auto shot = shoot(40);
    ASSERT_TRUE(shot);
    const Rgb middle = shot->at(320, 180);
    EXPECT_GT(middle.r, 100) << middle << ": the lit red face of the door";
    EXPECT_LT(middle.g, 30) << middle;
    EXPECT_LT(middle.b, 30) << middle;
}

TEST_F(AnimatedDoor, OpenedDoorHasGoneUpAndTheSkyShowsWhereItWas) {
    MG_REQUIRE_DISPLAY();
    Animator& a = door();
    atFrame(5, [&] { a.setInteger("door", 1); });
    auto shot = shoot(60);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->at(320, 180).near(rgbOf(kDefaultSky))) << shot->at(320, 180);
    EXPECT_NEAR(a.gameObject().position().y, 6, 1e-4f);
}

}  // namespace
