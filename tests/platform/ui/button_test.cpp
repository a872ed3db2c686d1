/*
 * Drives a button through mouse, touch, tap and direct press, and checks clicks, selection, visual
 * state and tint. Input is only queued by the test; nothing reaches the button until the world
 * steps, so each check follows a step. The fixture binds the Start button to a counter that the
 * tests share with any second button they add. Such a button adds 10 or 100 instead of 1, so the
 * total shows which one was clicked.
 */
#include "ui_test_support.h"

#include <gtest/gtest.h>

using namespace mg;
using namespace mg::test;

namespace {

class Buttons : public UiWorld {
protected:
    // The base set-up has to run first, since the canvas and world are used right after it. A
    // button at offset {0, 0} is hit at pointer position {960, 540}, and one at {400, 0} at {1360,
    // 540}.
    void SetUp() override {
        UiWorld::SetUp();
        hud = &canvas("HUD");
        counterObject = &world.createObject("GameManager");
        counter = &counterObject->addComponent<Counter>();
        start = &button(*hud, "Start", {0, 0});
        start->onClick.persistentCalls.push_back(binding(*counterObject, "Click"));
    }
    GameObject* hud = nullptr;
    GameObject* counterObject = nullptr;
    Counter* counter = nullptr;
    Button* start = nullptr;
};

TEST_F(Buttons, MouseDownAndUpOnTheButtonClicksOnce) {
    mouseDown({960, 540});
    step();
    EXPECT_EQ(counter->clicks, 0) << "a press alone is no click";
    EXPECT_EQ(start->state(), SelectionState::Pressed);
    // The release is a few pixels from the press but still on the button, so it counts as a click.
    mouseUp({970, 545});
    step();
    EXPECT_EQ(counter->clicks, 1);
    // Further frames without input must not repeat the click.
    step(3);
    EXPECT_EQ(counter->clicks, 1);
}

// Both events are queued before the single step, so the press must not be lost although the button
// is already up when the frame ends.
TEST_F(Buttons, PressAndReleaseWithinOneFrameIsAClick) {
    mouseDown({960, 540});
    mouseUp({960, 540});
    step();
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(Buttons, ReleaseOverAnotherObjectIsNoClick) {
    Button& other = button(*hud, "Other", {400, 0});
    other.onClick.persistentCalls.push_back(binding(*counterObject, "Add", CallArgument::Int));
    // A wrongly delivered click would show as 100, which cannot be mistaken for a click on Start.
    other.onClick.persistentCalls.back().intValue = 100;
    mouseDown({960, 540});
    step();
    world.input().queueMouseMove({1360, 540});
    step();
    mouseUp({1360, 540});
    step();
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_EQ(start->state(), SelectionState::Selected) << "the press selected it, the release let go";
}

// Leaving the button drops the pressed look but not the press itself: what counts is that the
// release happens over the object that was pressed.
TEST_F(Buttons, SlidingOffAndBackOntoTheButtonStillClicks) {
    mouseDown({960, 540});
    step();
    world.input().queueMouseMove({1500, 900});
    step();
    EXPECT_NE(start->state(), SelectionState::Pressed) << "pressed look only while the pointer is over it";
    world.input().queueMouseMove({965, 540});
    step();
    mouseUp({965, 540});
    step();
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(Buttons, PressActsLikeAClick) {
    ui.press(start->gameObject());
    EXPECT_EQ(ui.queuedCount(), 1u);
    EXPECT_EQ(counter->clicks, 0) << "queued until the frame's input is handled";
    step();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(ui.queuedCount(), 0u);
    EXPECT_EQ(ui.selected(), &start->gameObject());
}

// Tries both ways in, a mouse click and a direct press, because each must respect the flag.
// Enabling the button again shows that the earlier attempts were dropped and not kept for later:
// the count is 1, not more.
TEST_F(Buttons, NonInteractableButtonIgnoresClicksAndPresses) {
    start->setInteractable(false);
    EXPECT_FALSE(start->interactable());
    mouseDown({960, 540});
    mouseUp({960, 540});
    step();
    ui.press(start->gameObject());
    step();
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_TRUE(world.log().contains("press: HUD/Start is not interactable; the click does nothing"));
    EXPECT_EQ(start->state(), SelectionState::Disabled);

    start->setInteractable(true);
    ui.press(start->gameObject());
    step();
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(Buttons, NonInteractableGroupAboveMakesTheButtonInert) {
    auto& group = hud->addComponent<CanvasGroup>();
    group.interactable = false;
    // The button's own flag stays true; only isInteractable takes the groups above it into
    // account.
    EXPECT_TRUE(start->interactable());
    EXPECT_FALSE(start->isInteractable());
    ui.press(start->gameObject());
    ui.tapAt({960, 540});
    step();
    EXPECT_EQ(counter->clicks, 0);
}

// One way to make a button unreachable and the reason that must be reported. The lambdas capture
// nothing, so they convert to plain function pointers.
struct Refusal {
    const char* name;
    void (*apply)(GameObject& button, GameObject& canvas);
    const char* reason;
};

TEST_F(Buttons, PressIsRefusedWhereNoTapCouldReachTheButton) {
    const Refusal cases[] = {
        {"inactive", [](GameObject& b, GameObject&) { b.setActive(false); }, "it is inactive"},
        {"canvas disabled", [](GameObject&, GameObject& c) { c.getComponent<Canvas>()->setEnabled(false); },
         "its canvas is disabled"},
        {"hits pass through", [](GameObject& b, GameObject&) { b.addComponent<CanvasGroup>().blocksRaycasts = false; },
         "a CanvasGroup above it lets pointer hits through"},
        {"not below a canvas", [](GameObject& b, GameObject&) { b.setParent(nullptr); }, "it is not below a canvas"},
    };
    for (const Refusal& k : cases) {
        // Each case gets its own world, because the changes would otherwise pile up and a log line
        // of one case could satisfy the check of the next.
        World w;
        UiSystem& u = installUi(w);
        GameObject& c = w.createObject("HUD");
        c.addComponent<Canvas>();
        GameObject& b = w.createObject("Pause", &c);
        b.addComponent<UiRect>();
        b.addComponent<Image>();
        auto& button = b.addComponent<Button>();
        GameObject& target = w.createObject("GameManager");
        auto& count = target.addComponent<Counter>();
        button.onClick.persistentCalls.push_back(binding(target, "Click"));
        k.apply(b, c);
        // The reason can be asked for beforehand, and the same text must appear in the log once
        // the press has been refused.
        EXPECT_EQ(u.pressProblem(b), k.reason) << k.name;
        u.press(b);
        w.step(kFrame);
        EXPECT_EQ(count.clicks, 0) << k.name;
        EXPECT_TRUE(w.log().contains(std::string("not pressed: ") + k.reason)) << k.name;
    }
}

// The cover lies over the centre and takes the tap. A press names its object directly, so being
// covered does not stop it, unlike the refusals above.
TEST_F(Buttons, PressReachesACoveredButtonWhileATapHitsTheCover) {
    image(*hud, "Cover", {0, 0}, {800, 800});
    ui.tapAt({960, 540});
    step();
    EXPECT_EQ(counter->clicks, 0);
    ui.press(start->gameObject());
    step();
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(Buttons, ClickingNothingClearsTheSelection) {
    ui.press(start->gameObject());
    step();
    ASSERT_EQ(ui.selected(), &start->gameObject());
    // The point {10, 10} lies outside the button, so the tap hits nothing and the selection is
    // dropped.
    ui.tapAt({10, 10});
    step();
    EXPECT_EQ(ui.selected(), nullptr);
    ui.press(start->gameObject());
    step();
    ui.clearSelection();
    EXPECT_EQ(ui.selected(), nullptr);
    EXPECT_EQ(start->state(), SelectionState::Normal);
}

// Two fingers go down on different buttons and lift in the opposite order. The totals tell them
// apart: 10 after the second finger, then 10 + 1 = 11 after the first. A mouse click simulated
// from the first touch would push the total past 11.
TEST_F(Buttons, TouchesAreTheirOwnPointersAndNeverAlsoClickAsTheMouse) {
    Button& other = button(*hud, "Other", {400, 0});
    other.onClick.persistentCalls.push_back(binding(*counterObject, "Add", CallArgument::Int));
    other.onClick.persistentCalls.back().intValue = 10;
    ASSERT_TRUE(world.input().simulateMouseWithTouches);
    world.input().queueTouch(0, {960, 540}, TouchPhase::Began);
    world.input().queueTouch(1, {1360, 540}, TouchPhase::Began);
    step();
    world.input().queueTouch(1, {1360, 540}, TouchPhase::Ended);
    step();
    EXPECT_EQ(counter->clicks, 10) << "the second finger let go of Other";
    world.input().queueTouch(0, {960, 540}, TouchPhase::Ended);
    step();
    // One more frame gives a late simulated mouse click the chance to show up.
    step();
    EXPECT_EQ(counter->clicks, 11) << "the first finger let go of Start, and the touch-driven mouse added nothing";
}

TEST_F(Buttons, ATouchThatBeganAndEndedBetweenTwoFramesIsATap) {
    world.input().queueTouch(3, {960, 540}, TouchPhase::Began);
    world.input().queueTouch(3, {960, 540}, TouchPhase::Ended);
    step();
    EXPECT_EQ(counter->clicks, 1);
}

// Reads the counter in its own per-frame step.
class Watcher : public Component {
public:
    Counter* counter = nullptr;
    std::vector<int> seen;
    // Records the count as it stands during the update, before the frame's presses are handled.
    void update() override { seen.push_back(counter->clicks); }
};

// Frame 1 records 0 and then the press makes it 1; frame 2 records 1 and then the mouse click
// makes it 2; frame 3 only records the 2.
TEST_F(Buttons, PressesAreHandledAfterTheFramesUpdates) {
    auto& watcher = world.createObject("Watcher").addComponent<Watcher>();
    watcher.counter = counter;
    ui.press(start->gameObject());
    step();
    EXPECT_EQ(counter->clicks, 1);
    mouseDown({960, 540});
    mouseUp({960, 540});
    step();
    step();
    EXPECT_EQ(watcher.seen, (std::vector<int>{0, 1, 2})) << "each update sees the press of its frame only later";
}

TEST_F(Buttons, TintFollowsTheStateForTheRenderer) {
    start->colors.pressedColor = Color{0.5f, 0.5f, 0.5f, 1};
    start->colors.highlightedColor = Color{0.9f, 0.9f, 0.9f, 1};
    world.input().queueMouseMove({960, 540});
    step();
    EXPECT_EQ(start->state(), SelectionState::Highlighted);
    EXPECT_EQ(start->tintColor(), start->colors.highlightedColor);
    mouseDown({960, 540});
    step();
    EXPECT_EQ(start->state(), SelectionState::Pressed);
    // Start is the only thing drawn here, so its image is the last entry of the draw list and must
    // carry the pressed tint.
    EXPECT_EQ(ui.drawList().back().color, start->colors.pressedColor);
    // Without a transition the tint is plain white, and that holds at once, with no step in
    // between.
    start->transition = Transition::None;
    EXPECT_EQ(start->tintColor(), (Color{1, 1, 1, 1}));
}

}  // namespace
