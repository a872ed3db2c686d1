// What game code does to an animator directly: jumps to states, parameters by name, enabling, avatars, and the
// controller as scene data.
#include "animator_builders.h"
#include "media_fixture.h"

#include "platform/anim/animator.h"

using namespace mg;
using namespace mg::test;

namespace {

using Type = AnimatorParameterType;
using Mode = ConditionMode;

// Checks an animator's direct controls by what it reports: the state of each layer, the time
// played in it, the parameter values and the lines in the world's log. Most tests build a small
// controller, hand it to animatorWith, make a call and step the world with frames. Some results
// are read straight after the call and others only after a frame, because setters and play act at
// once while transitions need an evaluated frame. Normalised time counts lengths of the state and
// may pass 1, whereas the state position stays from 0 to 1. The last tests feed controllers in as
// JSON or with faults in them.
class AnimatorControl : public MediaTest {
protected:
    // The callback captures the parameter by reference and moves out of it, so it has to run once,
    // before this method returns. The parameter is taken by value, so a caller that passes a named
    // controller keeps its own copy.
    Animator& animatorWith(AnimatorController controller, const std::string& name = "Pet") {
        return authored<Animator>(name, [&](Animator& a) { a.controller = std::move(controller); });
    }
};

// Pet animals: "Sit" exists on the body layer (looping) and on the ears layer (once); the tail layer has none.
AnimatorController petController() {
    // "Sit" lasts 2 seconds on the body and half a second on the ears, so one normalised time
    // means different seconds on each layer.
    return controllerOf({}, {layer("Body", {state("Idle", 1, true), state("Sit", 2, true)}),
                             layer("Ears", {state("Still", 1, true), state("Sit", 0.5f, false)}),
                             layer("Tail", {state("Wag", 1, true)})});
}

// ---- play ----

TEST_F(AnimatorControl, PlayOnEveryLayerAtNormalisedTimeThreeStartsLoopsAndEndsTheRest) {
    Animator& a = animatorWith(petController());
    // Ten frames bring every layer into the middle of its first state, so the jump has to replace
    // a running time and not just a zero.
    frames(10);
    // Layer -1 addresses each layer that has the state, and the time is given in lengths of that
    // state, not in seconds.
    a.play("Sit", -1, 3.0f);
    EXPECT_EQ(a.currentState(0), "Sit");
    EXPECT_EQ(a.currentState(1), "Sit");
    EXPECT_EQ(a.currentState(2), "Wag") << "a layer without the state is left alone";
    frames(1);  // the jump is this frame's motion
    // The frame after the jump adds nothing. Had it advanced the 2-second state, the value would
    // be 3 + 1/120, about 3.008.
    EXPECT_FLOAT_EQ(a.normalizedTime(0), 3);
    EXPECT_FLOAT_EQ(a.statePosition(0), 0) << "three lengths into a loop is its start";
    EXPECT_FLOAT_EQ(a.statePosition(1), 1) << "three lengths into a clip that plays once is its end";
    frames(30);
    EXPECT_NEAR(a.statePosition(0), 0.25f, 1e-4f) << "the loop plays on: half a second of a 2-second clip";
    EXPECT_FLOAT_EQ(a.statePosition(1), 1);
}

// One row: where a play call starts and the position it must give. The label becomes the test's
// name, so it must be unique and hold only letters, digits or underscores.
struct StartCase {
    const char* label;
    float normalizedTime;
    bool loop;
    // The expected place inside the clip, from 0 to 1, whatever the number of lengths asked for.
    float position;
};

class PlayStartPoints : public AnimatorControl, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PlayStartPoints, NormalisedStartLandsInsideTheClip) {
    const StartCase& c = GetParam();
    Animator& a = animatorWith(controllerOf({}, {layer("Base", {state("Idle", 1, true), state("Run", 1, c.loop)})}));
    // No frame is stepped afterwards, so play itself has to place the state; evaluation cannot
    // correct the position later.
    a.play("Run", 0, c.normalizedTime);
    EXPECT_NEAR(a.statePosition(0), c.position, 1e-5f);
}

// A looping state keeps the fraction, so 2.25 gives 0.25 and 3 gives 0. A state that plays once is
// held at its end, so 2.25 and 3 both give 1, while 0.5 stays 0.5.
INSTANTIATE_TEST_SUITE_P(Table, PlayStartPoints,
                         ::testing::Values(StartCase{"ZeroLoop", 0, true, 0}, StartCase{"ZeroOnce", 0, false, 0},
                                           StartCase{"ThreeLoop", 3, true, 0}, StartCase{"ThreeOnce", 3, false, 1},
                                           StartCase{"TwoAndAQuarterLoop", 2.25f, true, 0.25f},
                                           StartCase{"TwoAndAQuarterOnce", 2.25f, false, 1},
                                           StartCase{"HalfOnce", 0.5f, false, 0.5f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnimatorControl, PlayWithoutATimeKeepsTheCurrentStateGoingAndStartsAnotherFromZero) {
    Animator& a = animatorWith(controllerOf({}, {layer("Base", {state("Idle", 1, true), state("Run", 1, true)})}));
    frames(30);
    // Leaving out the time differs from passing 0: the running state keeps its 30 of 60 frames,
    // which is 0.5.
    a.play("Idle");
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4f) << "already playing: it goes on";
    a.play("Run");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
    a.play("Run", -1, 0.0f);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0) << "an explicit time restarts";
}

TEST_F(AnimatorControl, PlayOfAStateOrLayerThatDoesNotExistChangesNothingAndIsLoggedOnce) {
    Animator& a = animatorWith(petController());
    frames(30);
    // Five rounds make fifteen bad calls, but only three log entries are expected: one for the
    // unknown state, and one for each of the two methods that are given layer 5.
    for (int i = 0; i < 5; ++i) {
        a.play("Fly");
        a.play("Sit", 5);
        a.crossFadeInFixedTime("Sit", 0.1f, 5);
    }
    EXPECT_EQ(a.currentState(0), "Idle");
    EXPECT_NEAR(a.normalizedTime(0), 0.5f, 1e-4f);
    EXPECT_EQ(world.log().count("no state \"Fly\" on any layer"), 1u);
    EXPECT_EQ(world.log().count("no layer 5"), 2u) << "once for play, once for the cross-fade";
    // Wrong names from game code are logged without counting as errors of the world.
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(AnimatorControl, SpeedAndTimeScaleBothScaleTheAdvance) {
    Animator& a = animatorWith(controllerOf({}, {layer("Base", {state("Walk", 2, true)})}));
    a.speed = 2;
    world.setTimeScale(0.5f);
    frames(60);
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4f) << "1 s of real frames × 0.5 time scale × speed 2 = 1 s of a 2 s clip";
}

// ---- parameters ----

TEST_F(AnimatorControl, UnknownOrMistypedParametersAreIgnoredCountedAndLoggedOncePerName) {
    // "run" leads out of Idle, so a mistyped write that got through would show as a change of
    // state as well as in the value.
    Animator& a = animatorWith(controllerOf({parameter("door", Type::Int), parameter("run", Type::Bool)},
                                            {layer("Base", {state("Idle", 1, true), state("Run", 1, true)},
                                                   {transition("Idle", "Run", {condition("run", Mode::If)})})}));
    // Five refused calls in each of three rounds give the count of 15. The counter takes every
    // call, while the log takes each name once.
    for (int i = 0; i < 3; ++i) {
        a.setTrigger("jump");
        a.setBool("pushball", true);
        a.setFloat("x", 2);
        // The value must not be converted to fit: a truncated 1.5 would leave 1 in "door", and the
        // check below expects 0.
        a.setFloat("door", 1.5f);   // an int parameter
        a.setInteger("run", 1);     // a bool parameter
    }
    frames(2);
    EXPECT_EQ(a.ignoredParameterCalls(), 15u);
    EXPECT_EQ(a.currentState(), "Idle") << "the mistyped write did not set \"run\"";
    EXPECT_EQ(a.getInteger("door"), 0);
    EXPECT_EQ(world.log().count("no trigger parameter \"jump\""), 1u);
    EXPECT_EQ(world.log().count("no bool parameter \"pushball\""), 1u);
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(AnimatorControl, ParametersReadBackTheirDefaultsAndWhatWasSet) {
    // Defaults are written as numbers whatever the type, so 1 reads back as true for the bool. The
    // trigger is given none and starts unset.
    Animator& a = animatorWith(controllerOf({parameter("door", Type::Int, 2), parameter("x", Type::Float, 0.5f),
                                             parameter("pushball", Type::Bool, 1), parameter("open", Type::Trigger)},
                                            {layer("Base", {state("Idle")})}));
    EXPECT_EQ(a.getInteger("door"), 2);
    EXPECT_FLOAT_EQ(a.getFloat("x"), 0.5f);
    EXPECT_TRUE(a.getBool("pushball"));
    EXPECT_FALSE(a.getBool("open"));
    // No frame runs between these writes and the reads below, so a setter's value must be visible
    // at once.
    a.setInteger("door", -3);
    a.setFloat("x", 1.25f);
    a.setBool("pushball", false);
    a.setTrigger("open");
    EXPECT_EQ(a.getInteger("door"), -3);
    EXPECT_FLOAT_EQ(a.getFloat("x"), 1.25f);
    EXPECT_FALSE(a.getBool("pushball"));
    // getBool reads triggers too. It does not consume them; only a transition or resetTrigger
    // clears one.
    EXPECT_TRUE(a.getBool("open"));
    // Reading an unknown name gives 0 and does not fail.
    EXPECT_EQ(a.getInteger("nothing"), 0);
}

TEST_F(AnimatorControl, FloatThatIsNotANumberIsRefusedAndTheOldValueStays) {
    Animator& a = animatorWith(controllerOf({parameter("x", Type::Float, 0.5f)}, {layer("Base", {state("Idle")})}));
    // Ordered comparisons with NaN are false, so a stored NaN would keep both Greater and Less
    // conditions from ever holding.
    a.setFloat("x", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(a.getFloat("x"), 0.5f);
    EXPECT_TRUE(world.log().contains("cannot be nan"));
}

// ---- enabling ----

AnimatorController walkAndWave() {
    // Wave has no transition out, so once the trigger is used the animator stays there. Tests can
    // therefore look for it many frames later. "mood" is tested by no transition and serves only
    // as a value to keep or lose.
    return controllerOf({parameter("wave", Type::Trigger), parameter("mood", Type::Int)},
                        {layer("Base", {state("Walk", 1, true), state("Wave", 1, true)},
                               {transition("Walk", "Wave", {condition("wave", Mode::If)})})});
}

TEST_F(AnimatorControl, DisabledAnimatorKeepsItsPoseAndLatchedTriggersUntilEnabledAgain) {
    Animator& a = animatorWith(walkAndWave());
    frames(30);
    a.setEnabled(false);
    // Setters still work on a disabled animator. The trigger is stored, and as nothing is
    // evaluated, no transition can consume it.
    a.setTrigger("wave");
    frames(60);
    EXPECT_EQ(a.currentState(), "Walk");
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4f) << "frozen where it was disabled";
    EXPECT_TRUE(a.getBool("wave"));
    a.setEnabled(true);
    // The first evaluated frame after enabling finds the latched trigger and leaves Walk.
    frames(1);
    EXPECT_EQ(a.currentState(), "Wave");
}

TEST_F(AnimatorControl, DeactivatedObjectComesBackInItsDefaultStateWithDefaultParameters) {
    Animator& a = animatorWith(walkAndWave());
    a.setInteger("mood", 4);
    a.setTrigger("wave");
    frames(10);
    ASSERT_EQ(a.currentState(), "Wave");
    // No frame runs between the two calls, so the reset has to come from the change of activation
    // itself. Disabling only the component, as in the test above, keeps the state.
    a.gameObject().setActive(false);
    a.gameObject().setActive(true);
    EXPECT_EQ(a.currentState(), "Walk");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
    EXPECT_EQ(a.getInteger("mood"), 0);
}

TEST_F(AnimatorControl, KeepStateOnDisableKeepsStateThroughDeactivation) {
    Animator& a = authored<Animator>("Pet", [](Animator& an) {
        an.controller = walkAndWave();
        // Without this flag, deactivation would bring back Walk and a "mood" of 0, as in the test
        // before.
        an.keepStateOnDisable = true;
    });
    a.setInteger("mood", 4);
    a.setTrigger("wave");
    frames(10);
    a.gameObject().setActive(false);
    frames(10);
    a.gameObject().setActive(true);
    EXPECT_EQ(a.currentState(), "Wave");
    EXPECT_EQ(a.getInteger("mood"), 4);
}

TEST_F(AnimatorControl, AvatarSwapKeepsThePlayingState) {
    Animator& a = authored<Animator>("Character", [](Animator& an) {
        an.controller = walkAndWave();
        an.avatar = "boy";
    });
    frames(30);
    a.setAvatar("girl");
    EXPECT_EQ(a.avatarName(), "girl");
    EXPECT_EQ(a.currentState(), "Walk");
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4f);
    frames(30);
    // Normalised time is not wrapped for a looping state: 60 frames of the 1-second Walk read 1,
    // not 0.
    EXPECT_NEAR(a.normalizedTime(), 1.0f, 1e-4f);
}

TEST_F(AnimatorControl, AnimatorsThatExistedBeforeTheSystemWasInstalledAreEvaluated) {
    // A world of its own is needed, because here the animator must be active before animation is
    // installed.
    World other;
    auto& o = other.createObject("Door");
    // The object stays inactive while the controller is assigned, so its activation already finds
    // the controller in place.
    o.setActive(false);
    auto& a = o.addComponent<Animator>();
    a.controller = walkAndWave();
    o.setActive(true);
    // Installing has to pick up animators that are already active. If it only noticed later
    // activations, the time would stay at 0.
    installAnimation(other);
    other.stepFrames(30, kFrame);
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4f);
}

// ---- the controller as scene data ----

TEST_F(AnimatorControl, ControllerIsReadFromSceneValues) {
    auto& o = world.createObject("Door");
    // The fields are read while the object is inactive, so activation sees the finished controller
    // and starts in its default state.
    o.setActive(false);
    auto& a = o.addComponent<Animator>();
    // "door" defaults to 1 and so already meets the Equals condition. Only the trigger is missing,
    // which is why setting it is enough to open.
    readFields(a, Json::parse(R"({
      "avatar": "doorRig",
      "controller": {
        "parameters": [{"name": "open", "type": "trigger"}, {"name": "door", "type": "int", "default": 1},
                       {"name": "locked", "type": "bool", "default": true}],
        "layers": [{"name": "Base", "defaultState": "Closed",
                    "states": [{"name": "Opening", "length": 0.5}, {"name": "Closed", "length": 1, "loop": true}],
                    "transitions": [{"from": "Closed", "to": "Opening", "duration": 0,
                                     "conditions": [{"parameter": "open", "mode": "If"},
                                                    {"parameter": "door", "mode": "Equals", "threshold": 1}]}]}]
      }})"));
    o.setActive(true);
    EXPECT_EQ(a.avatarName(), "doorRig");
    EXPECT_EQ(a.currentState(), "Closed") << "the default state, not the first one";
    EXPECT_TRUE(a.getBool("locked"));
    EXPECT_EQ(a.getInteger("door"), 1);
    a.setTrigger("open");
    frames(1);
    EXPECT_EQ(a.currentState(), "Opening");
    EXPECT_FALSE(world.log().contains("never fires"));
}

TEST_F(AnimatorControl, BadSceneValuesNameTheirPlace) {
    auto& o = world.createObject("Door");
    o.setActive(false);
    auto& a = o.addComponent<Animator>();
    try {
        // The states list is empty and "p" is not declared either, yet the expected error is about
        // the mode alone: reading the values fails first.
        readFields(a, Json::parse(R"({"controller": {"layers": [{"name": "Base", "states": [],
            "transitions": [{"from": "Any", "to": "X", "conditions": [{"parameter": "p", "mode": "Bigger"}]}]}]}})"));
        FAIL() << "an unknown mode was accepted";
    } catch (const FieldError& e) {
        // The path counts list entries from 0 and ends at the offending key, so an author can find
        // the spot in the scene.
        EXPECT_EQ(e.path(), "controller.layers[0].transitions[0].conditions[0].mode");
        EXPECT_NE(e.message().find("Bigger"), std::string::npos);
    }
}

TEST_F(AnimatorControl, UnsoundControllerIsReportedWhenTheAnimatorIsCreated) {
    // With neither a condition nor an exit time, nothing could ever set this transition off.
    AnimatorTransition never = transition("Idle", "Run", {});
    // Each entry breaks one rule except the last transition, which breaks two: its source state
    // and its parameter are both unknown. Five faulty entries therefore give six messages.
    AnimatorController c = controllerOf(
        {parameter("speed", Type::Float)},
        {layer("Base", {state("Idle", 0, true), state("Run")},
               {transition("Idle", "Rnu", {condition("speed", Mode::Greater, 0.1f)}),
                transition("Idle", "Run", {condition("speed", Mode::If)}), never,
                transition("Walk", "Run", {condition("sped", Mode::Greater, 0.1f)})})});
    const std::vector<std::string> problems = validateController(c);
    const std::vector<std::string> expected = {
        "layer Base: state \"Idle\" needs a length above 0 seconds",
        "layer Base: transition 0 (Idle -> Rnu) goes to unknown state \"Rnu\"",
        "layer Base: transition 1 (Idle -> Run) tests parameter \"speed\" with a mode that does not fit its type",
        "layer Base: transition 2 (Idle -> Run) has neither an exit time nor a condition and never fires",
        "layer Base: transition 3 (Walk -> Run) leaves from unknown state \"Walk\"",
        "layer Base: transition 3 (Walk -> Run) tests unknown parameter \"sped\""};
    // Comparing whole lists fixes the order too: states come before transitions, transitions
    // follow their authored index from 0, and an unknown source comes before an unknown parameter.
    EXPECT_EQ(problems, expected);
    // The animator is still created with the unsound controller. The problems go to the log, with
    // the object's name and component type in front.
    animatorWith(c, "Broken");
    EXPECT_TRUE(world.log().contains("Broken [Animator]: layer Base: transition 0 (Idle -> Rnu) goes to unknown state"));
}

}  // namespace
