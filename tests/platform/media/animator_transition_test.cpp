// How the authored state machine moves between states: condition modes, triggers, exit times and blend times.
#include "animator_builders.h"
#include "media_fixture.h"

#include "platform/anim/animator.h"

using namespace mg;
using namespace mg::test;

namespace {

using Type = AnimatorParameterType;
using Mode = ConditionMode;

// Steps small state machines one frame at a time and checks in which frame a layer leaves a state
// and where it goes. animatorWith creates the animator, a test sets parameters or starts a fade,
// and then frames, framesUntil or a loop of single frames finds the change. Setters only store a
// value, so a transition shows after the next evaluated frame. With 60 frames to a second,
// lengths, exit times and fades turn into exact frame numbers, and a change in the order of
// evaluation shows as a result one frame off. Tables cover the modes, exit points and fades;
// single tests cover priority and the use of triggers.
class AnimatorTransitions : public MediaTest {
protected:
    Animator& animatorWith(AnimatorController controller) {
        return authored<Animator>("Character", [&](Animator& a) { a.controller = std::move(controller); });
    }
    // The first frame (counted from 1) in which `layer` plays `stateName`, within `limit` frames; 0 if never.
    int framesUntil(Animator& a, const std::string& stateName, int limit, int layerIndex = 0) {
        // A frame is stepped before the state is looked at, so a state that already plays gives 1
        // and not 0. The world stays at the frame where the search ended, and later frame counts
        // go on from there.
        for (int f = 1; f <= limit; ++f) {
            frames(1);
            if (a.currentState(layerIndex) == stateName) return f;
        }
        return 0;
    }
};

// ---- condition modes ----

struct ConditionCase {
    const char* label;
    Type type;
    Mode mode;
    // If and IfNot take no threshold, so their rows leave it at 0.
    float threshold;
    float value;  // written with the setter of `type`
    // Whether the state must have changed after a single frame.
    bool fires;
};

class ConditionModes : public AnimatorTransitions, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionModes, FireTheTransitionExactlyWhenTheirTestHolds) {
    const ConditionCase& c = GetParam();
    Animator& a = animatorWith(controllerOf({parameter("p", c.type)},
                                            {layer("Base", {state("Idle", 1, true), state("Next")},
                                                   {transition("Idle", "Next", {condition("p", c.mode, c.threshold)})})}));
    // The setter has to match the parameter's type, because a mistyped write is ignored and the
    // row would then test the default value.
    switch (c.type) {
        case Type::Bool: a.setBool("p", c.value != 0); break;
        case Type::Int: a.setInteger("p", static_cast<int>(c.value)); break;
        case Type::Float: a.setFloat("p", c.value); break;
        case Type::Trigger:
            // A trigger has no setter for false, so a value of 0 means that it is never set.
            if (c.value != 0) a.setTrigger("p");
            break;
    }
    // One frame is enough: the transition is built without a blend time, so the switch is complete
    // in the frame that starts it.
    frames(1);
    EXPECT_EQ(a.currentState(), c.fires ? "Next" : "Idle");
}

// The rows with equal values fix that Greater and Less are strict. For the floats, threshold and
// value are the same literal 0.4f, so they are exactly equal and rounding cannot decide the
// result.
INSTANTIATE_TEST_SUITE_P(
    EachMode, ConditionModes,
    ::testing::Values(ConditionCase{"IfBoolTrue", Type::Bool, Mode::If, 0, 1, true},
                      ConditionCase{"IfBoolFalse", Type::Bool, Mode::If, 0, 0, false},
                      ConditionCase{"IfNotBoolFalse", Type::Bool, Mode::IfNot, 0, 0, true},
                      ConditionCase{"IfNotBoolTrue", Type::Bool, Mode::IfNot, 0, 1, false},
                      ConditionCase{"IfTriggerSet", Type::Trigger, Mode::If, 0, 1, true},
                      ConditionCase{"IfTriggerNotSet", Type::Trigger, Mode::If, 0, 0, false},
                      ConditionCase{"GreaterFloatAbove", Type::Float, Mode::Greater, 0.4f, 0.5f, true},
                      ConditionCase{"GreaterFloatEqualIsNotGreater", Type::Float, Mode::Greater, 0.4f, 0.4f, false},
                      ConditionCase{"LessFloatBelow", Type::Float, Mode::Less, 0.4f, 0.3f, true},
                      ConditionCase{"LessFloatEqualIsNotLess", Type::Float, Mode::Less, 0.4f, 0.4f, false},
                      ConditionCase{"GreaterIntAbove", Type::Int, Mode::Greater, 2, 3, true},
                      ConditionCase{"GreaterIntEqual", Type::Int, Mode::Greater, 2, 2, false},
                      ConditionCase{"LessIntBelow", Type::Int, Mode::Less, 2, 1, true},
                      ConditionCase{"EqualsIntSame", Type::Int, Mode::Equals, 2, 2, true},
                      ConditionCase{"EqualsIntOther", Type::Int, Mode::Equals, 2, 3, false},
                      ConditionCase{"NotEqualIntOther", Type::Int, Mode::NotEqual, 2, 3, true},
                      ConditionCase{"NotEqualIntSame", Type::Int, Mode::NotEqual, 2, 2, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnimatorTransitions, AllConditionsOfATransitionMustHold) {
    Animator& a = animatorWith(controllerOf(
        {parameter("open", Type::Bool), parameter("door", Type::Int)},
        {layer("Base", {state("Closed", 1, true), state("Open")},
               {transition("Closed", "Open", {condition("open", Mode::If), condition("door", Mode::Equals, 1)})})}));
    // "door" still has its default of 0, so its test for 1 fails while "open" already holds.
    a.setBool("open", true);
    frames(1);
    EXPECT_EQ(a.currentState(), "Closed") << "only one of two conditions holds";
    a.setInteger("door", 1);
    frames(1);
    EXPECT_EQ(a.currentState(), "Open");
}

TEST_F(AnimatorTransitions, AnyStateTransitionsComeFirstAndTransitionsAreTriedInAuthoredOrder) {
    // All three conditions hold in the same frame. The "Any" transition is authored last, so it
    // cannot win by its place in the list; it wins because such transitions are tried before those
    // of the current state.
    Animator& a = animatorWith(controllerOf(
        {parameter("go", Type::Bool)},
        {layer("Base", {state("Idle", 1, true), state("First"), state("Second"), state("Interrupt")},
               {transition("Idle", "First", {condition("go", Mode::If)}),
                transition("Idle", "Second", {condition("go", Mode::If)}),
                transition("Any", "Interrupt", {condition("go", Mode::If)})})}));
    a.setBool("go", true);
    frames(1);
    EXPECT_EQ(a.currentState(), "Interrupt");
}

TEST_F(AnimatorTransitions, AnyStateTransitionCanBeKeptFromRestartingItsOwnTarget) {
    AnimatorTransition toHurt = transition("Any", "Hurt", {condition("hurt", Mode::If)});
    // "Any" includes Hurt itself, and a bool is not consumed as a trigger is. With
    // self-transitions allowed, the held bool would start Hurt again in each frame and its time
    // would stay near 0.
    toHurt.canTransitionToSelf = false;
    Animator& a = animatorWith(controllerOf({parameter("hurt", Type::Bool)},
                                            {layer("Base", {state("Idle", 1, true), state("Hurt", 1, true)}, {toHurt})}));
    a.setBool("hurt", true);
    frames(1);
    ASSERT_EQ(a.currentState(), "Hurt");
    frames(30);
    // The frame that entered Hurt added no time. Thirty further frames of a 1-second state give
    // 0.5; counting the entry frame would give 31/60, about 0.517, which is outside the tolerance.
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4f) << "the held bool does not restart the state every frame";
}

// ---- triggers ----

// Busy plays once (1 s) and then returns to Idle, where the trigger "wave" leads to Wave.
AnimatorController busyThenWave() {
    // Busy comes first and is the state the animator starts in. An exit time of 1 means one full
    // length, so Busy is left after 60 frames and Wave after 30.
    return controllerOf({parameter("wave", Type::Trigger)},
                        {layer("Base", {state("Busy", 1), state("Idle", 1, true), state("Wave", 0.5f)},
                               {afterExitTime("Busy", "Idle", 1), transition("Idle", "Wave", {condition("wave", Mode::If)}),
                                afterExitTime("Wave", "Idle", 1)})});
}

TEST_F(AnimatorTransitions, TriggerStaysSetUntilATransitionConsumesIt) {
    Animator& a = animatorWith(busyThenWave());
    a.setTrigger("wave");
    frames(30);
    EXPECT_EQ(a.currentState(), "Busy");
    EXPECT_TRUE(a.getBool("wave")) << "no transition of Busy tests the trigger, so it stays set";
    // Thirty frames of Busy have already run, so the other thirty of its sixty lead to Idle.
    EXPECT_EQ(framesUntil(a, "Idle", 60), 30);
    // The trigger was set long before, yet Wave starts one frame after Idle was entered. A layer
    // takes one transition in a frame and does not run on through Idle.
    frames(1);
    EXPECT_EQ(a.currentState(), "Wave");
    EXPECT_FALSE(a.getBool("wave")) << "the transition into Wave consumed it";
}

TEST_F(AnimatorTransitions, TriggerSetOnceFiresOnce) {
    Animator& a = animatorWith(busyThenWave());
    // Jumping to Idle skips the 60 frames of Busy, so the trigger can be used in the first frame.
    a.play("Idle", 0);
    a.setTrigger("wave");
    frames(1);
    ASSERT_EQ(a.currentState(), "Wave");
    // Wave lasts half a second, and its 30 frames count from the one after it was entered.
    EXPECT_EQ(framesUntil(a, "Idle", 60), 30);
    frames(60);
    EXPECT_EQ(a.currentState(), "Idle") << "Idle stays: the trigger was used up";
}

// Game code that sets a trigger every frame (a meter above a threshold): each use consumes it, and it is set again.
class SetsTriggerEveryFrame : public Component {
public:
    // Must be assigned before the first frame, because update uses it without a check.
    Ref<Animator> target;
    // This runs during Wave too, where nothing tests the trigger. It therefore stays set and is
    // ready when Idle comes back.
    void update() override { target->setTrigger("wave"); }
};

TEST_F(AnimatorTransitions, TriggerSetEveryFrameFiresAgainAtEachChance) {
    Animator& a = animatorWith(busyThenWave());
    a.play("Idle", 0);
    // The first wave is expected in frame 1, so a component's update has to run before the
    // animators are evaluated in the same frame.
    world.createObject("Meter").addComponent<SetsTriggerEveryFrame>().target = a;
    std::vector<int> wavesStarted;
    std::string before = a.currentState();
    // One round takes 31 frames: 30 of Wave and one in Idle. Starts at 1, 32, 63 and 94 follow,
    // and the fifth would come at 125, just after the loop ends.
    for (int f = 1; f <= 124; ++f) {
        frames(1);
        // Only the change into Wave is recorded. Without the look at the frame before, each of
        // Wave's frames would be added.
        if (a.currentState() == "Wave" && before != "Wave") wavesStarted.push_back(f);
        before = a.currentState();
    }
    // Wave lasts 30 frames, returns to Idle, and the trigger of the next frame sends it back at once.
    EXPECT_EQ(wavesStarted, (std::vector<int>{1, 32, 63, 94}));
}

TEST_F(AnimatorTransitions, OneTriggerDrivesTransitionsOnEveryLayerOfTheFrame) {
    // Both layers test the same trigger in one frame. It may only be cleared once each layer has
    // been evaluated; if Body cleared it at once, Face would stay in Calm.
    auto twoLayers = controllerOf({parameter("hit", Type::Trigger)},
                                  {layer("Body", {state("Idle", 1, true), state("Hit")},
                                         {transition("Idle", "Hit", {condition("hit", Mode::If)})}),
                                   layer("Face", {state("Calm", 1, true), state("Wince")},
                                         {transition("Calm", "Wince", {condition("hit", Mode::If)})})});
    Animator& a = animatorWith(twoLayers);
    a.setTrigger("hit");
    frames(1);
    EXPECT_EQ(a.currentState(0), "Hit");
    EXPECT_EQ(a.currentState(1), "Wince");
    EXPECT_FALSE(a.getBool("hit"));
}

TEST_F(AnimatorTransitions, ResetTriggerWithdrawsIt) {
    Animator& a = animatorWith(busyThenWave());
    a.setTrigger("wave");
    a.resetTrigger("wave");
    // Busy still runs its full 60 frames, since withdrawing the trigger affects only the step from
    // Idle to Wave.
    EXPECT_EQ(framesUntil(a, "Idle", 90), 60);
    frames(10);
    EXPECT_EQ(a.currentState(), "Idle");
}

// ---- exit time ----

struct ExitCase {
    const char* label;
    bool loop;
    // Counted in lengths of A. A value above 1 reaches into a later pass of a loop: 1.5 is the
    // middle of the second pass.
    float exitTime;
    int conditionSetAfterFrame;  // -1: the transition has no condition
    // Counted from 1, and the first frame in which B must be the current state.
    int firesAtFrame;
};

class ExitTimes : public AnimatorTransitions, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTimes, TransitionWaitsForTheExitPointOfTheSourceState) {
    const ExitCase& c = GetParam();
    AnimatorTransition t = afterExitTime("A", "B", c.exitTime);
    // The condition is added to the exit time and does not replace it, so both have to be met.
    if (c.conditionSetAfterFrame >= 0) t.conditions = {condition("go", Mode::If)};
    // A lasts 1 second: 60 frames.
    Animator& a = animatorWith(controllerOf({parameter("go", Type::Bool)}, {layer("Base", {state("A", 1, c.loop), state("B")}, {t})}));
    int fired = 0;
    for (int f = 1; f <= 200 && !fired; ++f) {
        // Before frame f, f - 1 frames have run. A 45 therefore sets the bool after frame 45, and
        // frame 46 is the first that can see it. With -1 this never matches and the bool stays
        // false.
        if (f - 1 == c.conditionSetAfterFrame) a.setBool("go", true);
        frames(1);
        if (a.currentState() == "B") fired = f;
    }
    EXPECT_EQ(fired, c.firesAtFrame);
}

INSTANTIATE_TEST_SUITE_P(
    LoopingAndOnce, ExitTimes,
    ::testing::Values(ExitCase{"OnceAtItsEnd", false, 1, -1, 60}, ExitCase{"OnceHalfWay", false, 0.5f, -1, 30},
                      ExitCase{"LoopHalfWay", true, 0.5f, -1, 30}, ExitCase{"LoopSecondLength", true, 1.5f, -1, 90},
                      // A condition that comes true after the exit point: a looping state waits for the next pass,
                      ExitCase{"LoopConditionLateWaitsForNextPass", true, 0.5f, 45, 90},
                      // one that does not loop has passed it for good and goes at once.
                      ExitCase{"OnceConditionLateGoesAtOnce", false, 0.5f, 45, 46},
                      ExitCase{"ConditionEarlyWaitsForExitTime", false, 0.75f, 10, 45}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- blend times ----

struct FadeCase {
    const char* label;
    float timeScale;
    // Seconds of game time, so a smaller time scale makes the same fade take more frames.
    float seconds;
    // This is seconds × 60 / timeScale: 0.5 s at half speed gives 60.
    int framesAfterStart;  // frames after the one in which the fade starts until it is over
};

class FixedTimeFades : public AnimatorTransitions, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FixedTimeFades, CrossFadeLastsItsSecondsOfGameTime) {
    const FadeCase& c = GetParam();
    Animator& a = animatorWith(controllerOf({}, {layer("Base", {state("Idle", 1, true), state("Dance", 2, true)})}));
    world.setTimeScale(c.timeScale);
    // Called inside a frame, as game code does.
    world.post([&] { a.crossFadeInFixedTime("Dance", c.seconds, 0); });
    // This frame runs the posted call and starts the fade, but the blend has not moved yet; its
    // frames are counted from the next one.
    frames(1);
    // A fade of 0 seconds switches at once and leaves no blend to look at. Going on would also ask
    // for -1 frames below.
    if (c.framesAfterStart == 0) {
        EXPECT_EQ(a.currentState(), "Dance");
        return;
    }
    EXPECT_TRUE(a.isInTransition());
    EXPECT_EQ(a.nextState(), "Dance");
    EXPECT_EQ(a.currentState(), "Idle") << "the source plays on while the blend runs";
    // Stopping one frame short fixes the end exactly: for 0.1 s, five frames still blend and the
    // sixth finishes.
    frames(c.framesAfterStart - 1);
    EXPECT_TRUE(a.isInTransition()) << "one frame before the end";
    frames(1);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_EQ(a.currentState(), "Dance");
    // The target advances while it is blended in, so it does not start from 0 when the fade ends.
    // A half-second fade leaves it at 0.25, and the same holds at half speed, where 60 frames make
    // half a second of game time.
    EXPECT_NEAR(a.normalizedTime(), c.seconds / 2.0f, 1e-3f) << "the 2-second target played during the blend";
}

INSTANTIATE_TEST_SUITE_P(Durations, FixedTimeFades,
                         ::testing::Values(FadeCase{"TenthOfASecond", 1, 0.1f, 6}, FadeCase{"HalfASecond", 1, 0.5f, 30},
                                           FadeCase{"HalfSpeedTakesTwiceTheFrames", 0.5f, 0.5f, 60},
                                           FadeCase{"ZeroSwitchesAtOnce", 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnimatorTransitions, FadeStandsStillWhileTimeIsFrozen) {
    Animator& a = animatorWith(controllerOf({}, {layer("Base", {state("Idle", 1, true), state("Dance", 1, true)})}));
    a.crossFadeInFixedTime("Dance", 0.5f, 0);
    // Time is frozen before the first frame, so neither the blend nor the source state gains
    // anything in 120 frames.
    world.setTimeScale(0);
    frames(120);
    EXPECT_TRUE(a.isInTransition());
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
}

TEST_F(AnimatorTransitions, AuthoredTransitionBlendsForItsDuration) {
    Animator& a = animatorWith(controllerOf({parameter("go", Type::Trigger)},
                                            {layer("Base", {state("Idle", 1, true), state("Run", 1, true)},
                                                   {transition("Idle", "Run", {condition("go", Mode::If)}, 0.25f)})}));
    a.setTrigger("go");
    frames(1);
    EXPECT_TRUE(a.isInTransition());
    // The blend of 0.25 s takes 15 frames after the one that starts it: it still runs after 14
    // more and is over after the fifteenth.
    frames(14);
    EXPECT_TRUE(a.isInTransition());
    frames(1);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_EQ(a.currentState(), "Run");
}

TEST_F(AnimatorTransitions, CrossFadeIntoTheStateAlreadyBlendedInDoesNotRestartTheBlend) {
    Animator& a = animatorWith(controllerOf({}, {layer("Base", {state("Idle", 1, true), state("Dance", 1, true)})}));
    a.crossFadeInFixedTime("Dance", 0.5f, 0);
    frames(20);
    // Repeating the call must be harmless, as game code may ask for the same fade again. The two
    // runs make 31 frames: the starting one and 30 of blending. A fade begun anew after frame 20
    // would still be running there.
    a.crossFadeInFixedTime("Dance", 0.5f, 0);
    frames(11);
    EXPECT_FALSE(a.isInTransition()) << "the first blend ran its 30 frames";
    EXPECT_EQ(a.currentState(), "Dance");
}

}  // namespace
