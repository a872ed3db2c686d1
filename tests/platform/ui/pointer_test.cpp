/*
 * Checks the way from raw input to the hover handlers in two stages. The first tests turn an
 * InputState into the pointer steps of one frame, with no world involved; beginFrame has to come
 * between queuing and reading. The Hover tests run in a whole world, where HoverRecorder notes
 * entering and leaving in the shared journal. The last one covers a press that finds no receiver.
 */
#include "ui_test_support.h"

#include <gtest/gtest.h>

using namespace mg;
using namespace mg::test;

namespace {

// Writes a step as id, action and position, for example "-1 press 10,20"; the mouse has the id -1.
std::vector<std::string> describeSteps(const std::vector<PointerStep>& steps) {
    std::vector<std::string> out;
    for (const PointerStep& s : steps) {
        const char* action = s.action == PointerAction::Press ? "press" : s.action == PointerAction::Move ? "move" : "release";
        out.push_back(fmt::format("{} {} {},{}", s.pointerId, action, s.position.x, s.position.y));
    }
    return out;
}

TEST(PointerSteps, MouseButtonEventsOfOneFrameKeepTheirOrder) {
    InputState in;
    in.queueMouseMove({10, 20});
    in.queueMouseButton(0, true);
    in.queueMouseButton(0, false);
    in.beginFrame();
    // The move of this frame gives no step of its own: the press already carries the new position.
    EXPECT_EQ(describeSteps(pointerSteps(in)), (std::vector<std::string>{"-1 press 10,20", "-1 release 10,20"}));

    in.queueMouseButton(0, true);
    in.beginFrame();
    in.queueMouseButton(0, false);
    in.queueMouseButton(0, true);  // let go and pressed again between two frames
    in.beginFrame();
    EXPECT_EQ(describeSteps(pointerSteps(in)), (std::vector<std::string>{"-1 release 10,20", "-1 press 10,20"}));

    in.queueMouseMove({30, 20});
    in.beginFrame();
    EXPECT_EQ(describeSteps(pointerSteps(in)), (std::vector<std::string>{"-1 move 30,20"}));
    in.beginFrame();
    EXPECT_TRUE(pointerSteps(in).empty()) << "a still mouse held down sends nothing";
}

TEST(PointerSteps, TouchesReplaceTheMouse) {
    InputState in;
    in.queueTouch(4, {100, 100}, TouchPhase::Began);
    in.queueTouch(7, {500, 100}, TouchPhase::Began);
    in.beginFrame();
    EXPECT_EQ(describeSteps(pointerSteps(in)), (std::vector<std::string>{"4 press 100,100", "7 press 500,100"}));
    in.queueTouch(7, {520, 90}, TouchPhase::Moved);
    in.queueTouch(4, {100, 100}, TouchPhase::Ended);
    in.beginFrame();
    // Touch 4 comes first although the change of touch 7 was queued before it.
    EXPECT_EQ(describeSteps(pointerSteps(in)), (std::vector<std::string>{"4 release 100,100", "7 move 520,90"}));
    EXPECT_TRUE(in.getMouseButtonUp(0)) << "the first touch drove the mouse, which the UI leaves out";
}

class HoverRecorder : public Component, public PointerEnterHandler, public PointerExitHandler {
public:
    void onPointerEnter(PointerEvent&) override { uiJournal().push_back("enter " + gameObject().name()); }
    void onPointerExit(PointerEvent&) override { uiJournal().push_back("exit " + gameObject().name()); }
};

class Hover : public UiWorld {};

TEST_F(Hover, EnterAndExitGoToTheObjectsThePointerCrosses) {
    GameObject& c = canvas();
    GameObject& window = image(c, "Window", {0, 0}, {600, 600});
    window.addComponent<HoverRecorder>();
    GameObject& icon = image(window, "Icon", {200, 200}, {100, 100});
    icon.addComponent<HoverRecorder>();
    // Icon covers (1110, 690) to (1210, 790) inside Window, so the second stop is over both. The
    // last stop jumps there from outside, and the child is entered before its parent.
    const struct {
        Vec2 to;
        std::vector<std::string> expected;
    } path[] = {
        {{960, 540}, {"enter Window"}},
        {{1160, 740}, {"enter Icon"}},             // into the child: the parent stays entered
        {{970, 540}, {"exit Icon"}},
        {{100, 100}, {"exit Window"}},
        {{1160, 740}, {"enter Icon", "enter Window"}},
    };
    for (const auto& k : path) {
        // Emptied at each stop, so that only the crossings of one move are compared.
        uiJournal().clear();
        world.input().queueMouseMove(k.to);
        step();
        EXPECT_EQ(uiJournal(), k.expected) << k.to.x << "," << k.to.y;
    }
}

TEST_F(Hover, AFingerEntersOnItsPressAndExitsOnItsRelease) {
    GameObject& c = canvas();
    image(c, "Key", {0, 0}, {100, 100}).addComponent<HoverRecorder>();
    ui.tapAt({960, 540});
    step();
    EXPECT_EQ(uiJournal(), (std::vector<std::string>{"enter Key", "exit Key"}));
}

TEST_F(Hover, APressOnNothingThatTakesItSaysSo) {
    GameObject& c = canvas();
    GameObject& label = image(c, "Label", {0, 0}, {100, 100});
    // The label is an image without a press handler, so the search goes on upwards to the canvas
    // and ends there with a log entry.
    ui.press(label);
    step();
    EXPECT_TRUE(world.log().contains("press: nothing on Canvas/Label or above it takes a press"));
}

}  // namespace
