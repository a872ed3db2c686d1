// The commands a play-through script checks and acts with, played in a small scene: what each expectation sees,
// how each action reaches the game, the play log reading cause before effect, and the exit status of each failure.
#include "app/runner/game_session.h"
#include "app/runner/play_observer.h"
#include "app/runner/script_player.h"
#include "platform/packages/screen_fader.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace mg;
namespace fs = std::filesystem;

namespace {

// A player on a floor with a door ahead, a body that waves on a trigger, a sound manager, a screen fader, a
// hidden canvas, the on-screen movement stick and a button that covers the screen while held and clears it when let go.
constexpr const char* kYard = R"({"scene": "Yard", "objects": [
  { "name": "Floor", "position": [0, -0.5, 0],
    "components": [ { "type": "Collider", "fields": { "shape": "Box", "size": [60, 1, 60], "isStatic": true } } ] },
  { "name": "Player", "tag": "Player", "position": [0, 1, 0],
    "components": [ { "type": "CharacterController", "fields": { "radius": 0.4, "height": 1.8 } }, { "type": "PlayerMovement" } ],
    "children": [ { "name": "Body", "components": [ { "type": "Animator", "fields": { "controller": {
      "parameters": [ { "name": "wave", "type": "trigger" } ],
      "layers": [ { "name": "Base", "states": [ { "name": "Idle", "loop": true }, { "name": "Wave", "length": 1 } ],
                    "transitions": [ { "from": "Idle", "to": "Wave", "duration": 0,
                                       "conditions": [ { "parameter": "wave", "mode": "If" } ] } ] } ] } } } ] } ] },
  { "name": "Door", "position": [6, 0, 4] },
  { "id": "audio", "name": "Audio", "components": [ { "type": "AudioSource", "fields": { "playOnAwake": false } },
      { "type": "AudioManager", "fields": { "SoundManagerSource": {"ref": "audio"}, "Win": "win", "Lose": "lose" } } ] },
  { "id": "fader", "name": "Fader", "components": [ { "type": "ScreenFader" } ] },
  { "name": "HUD", "components": [ { "type": "Canvas", "enabled": false } ] },
  { "name": "Controls", "components": [ { "type": "Canvas" } ], "children": [ { "name": "Stick",
      "components": [ { "type": "UiRect", "fields": { "anchoredPosition": [300, 300], "sizeDelta": [160, 160] } },
                      { "type": "Image" }, { "type": "Joystick" } ] },
    { "name": "Hold", "components": [
      { "type": "UiRect", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [1500, 800], "sizeDelta": [200, 200] } },
      { "type": "Image" },
      { "type": "PointerEvents", "fields": {
        "onPointerDown": [ { "target": {"ref": "fader"}, "component": "ScreenFader", "operation": "cover", "argument": "Float", "floatValue": 0.2 } ],
        "onPointerUp": [ { "target": {"ref": "fader"}, "component": "ScreenFader", "operation": "reveal", "argument": "Float", "floatValue": 0.2 } ] } } ] } ] }
]})";

// Writes the yard as the one scene of a content folder, opens a session on it and gathers what the
// observer prints in log_. A test hands play a script, then checks the outcome, and where order or
// input matters, the log or the world as well.
class ScriptCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // This makes the content folder as well as scenes; an ofstream creates a file but not the
        // folders it lies in.
        fs::create_directories(dir_ / "content" / "scenes");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the session reads it.
        std::ofstream(dir_ / "content" / "scenes" / "Yard.json") << kYard;
        SessionOptions options;
        options.contentDir = dir_ / "content";
        options.dataDir = dir_ / "data";
        options.firstScene = "Yard";
        std::string error;
        session_ = GameSession::create(options, error);
        ASSERT_TRUE(session_) << error;
        observer_ = std::make_unique<PlayObserver>(*session_, [this](const std::string& l) { log_ += l + "\n"; });
        // The observer is told of each frame once it is over and of each input as it is applied.
        // The second callback is what lets an input's line stand before the lines of its effects.
        session_->onFrame([this] { observer_->afterFrame(); });
        session_->onInput([this](const InputEvent& e) { observer_->inputApplied(e); });
    }
    void TearDown() override {
        // The observer was built on a reference to the session, so it has to go first.
        observer_.reset();
        session_.reset();
    }
    // Parses and plays a script on the fixture's session. The name t.play given to the parser is
    // what the expected messages start with, followed by the script's line number. The session is
    // not renewed between calls, while the ScriptPlayer is made anew for each one.
    ScriptOutcome play(const std::string& text) {
        auto parsed = parsePlayScript(text, "t.play");
        // An EXPECT and an explicit return stand here because the ASSERT macros work only in
        // functions that return void. The first parse error goes into the message, and the outcome
        // carries status 2, as for a script that cannot be carried out.
        EXPECT_TRUE(parsed.script) << (parsed.errors.empty() ? "" : parsed.errors[0]);
        if (!parsed.script) return ScriptOutcome{false, "unparsed", 2};
        ScriptPlayer player(*session_);
        return player.play(*parsed.script);
    }

    // Members are initialised in the order they are declared: dir_ refers to the path held by
    // scratch_, so scratch_ has to come first, and both have to outlast the session that uses the
    // folder.
    const test_support::ScratchDirectory scratch_{"script-commands"};
    const fs::path& dir_ = scratch_.path();
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<PlayObserver> observer_;
    std::string log_;
};

TEST_F(ScriptCommands, ACallReachesTheOperationAndTheSoundItPlaysIsHeard) {
    const ScriptOutcome out = play("wait 2 frames\nexpect no log \"no component\"\ncall Audio.AudioManager.PlaySound Win\n"
                                   "expect sound win\ncall Audio.AudioManager.PlaySound Lose\nexpect sound lose\n");
    EXPECT_TRUE(out.ok) << out.failure;
    // Both searches run over the one string that collects every printed line, so a smaller offset
    // means printed earlier. The asserts come before the comparison because npos is the largest
    // offset and would make it meaningless.
    const auto input = log_.find("input call Audio AudioManager.PlaySound Win");
    const auto sound = log_.find("sound win");
    ASSERT_NE(input, std::string::npos) << log_;
    ASSERT_NE(sound, std::string::npos) << log_;
    EXPECT_LT(input, sound) << "the input comes before what it caused:\n" << log_;
}

TEST_F(ScriptCommands, AMouseButtonHeldOnAButtonPressesItUntilItIsLetGo) {
    // The mouse goes to (1500, 800), where the yard places the Hold button. Pressing it covers the
    // screen in 0.2 seconds, so the wait of a whole second shows that the cover stays for as long
    // as the button is held. Letting go reveals the screen again.
    const ScriptOutcome out = play("wait 2 frames\nexpect fader clear\nmouse 1500 800\nbutton left down\nuntil fader covered 1s\n"
                                   "wait 1s\nexpect fader covered\nbutton left up\nuntil fader clear 1s\n");
    EXPECT_TRUE(out.ok) << out.failure << "\n" << log_;
    // The left button is number 0 in the log, and the last figure is 1 for down and 0 for up.
    EXPECT_NE(log_.find("input button 0 1"), std::string::npos) << log_;
    EXPECT_NE(log_.find("input button 0 0"), std::string::npos) << log_;
}

TEST_F(ScriptCommands, ASoundIsMatchedOnceAndInOrder) {
    const ScriptOutcome out = play("call Audio.AudioManager.PlaySound Win\nexpect sound win\nexpect sound win\n");
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.failure.find("t.play:3: expected the sound win to play, but it is no sound played since"), std::string::npos)
        << out.failure;
}

TEST_F(ScriptCommands, WalkToStepsThePlayersControllerToThePlace) {
    // The player starts at (0, 1, 0) and the Door is at (6, 0, 4). The expected place takes x and
    // z from the Door but keeps the height of 1, since the player walks on the floor and does not
    // drop to the Door's own height.
    const ScriptOutcome out = play("wait 2 frames\nexpect position Player 0 1 0 within 0.3\nwalk to Door 10s\n"
                                   "expect position Player 6 1 4 within 0.8\n");
    EXPECT_TRUE(out.ok) << out.failure << "\n" << log_;
    EXPECT_NE(log_.find("input stick"), std::string::npos) << "the walk is stick input, as a player gives it";
    // The position is also read straight from the world, so the test does not rest on the script's
    // own expectation alone.
    const Vec3 at = session_->world().find("Player")->position();
    EXPECT_NEAR(at.x, 6.0f, 0.6f);
    EXPECT_NEAR(at.z, 4.0f, 0.6f);
}

TEST_F(ScriptCommands, AnimatorStateCanvasFlagAndFaderAreSeen) {
    // The layer is given once by its name, Base, and once by its index, 0. The transition into
    // Wave has a duration of 0 and Wave lasts a second without looping. An expect enabled or
    // disabled with no component named looks at the Canvas, while PlayerMovement is named
    // outright. The fader is checked right after a cover of 0.5 seconds is called, while it is
    // still on its way, and only then waited for.
    const ScriptOutcome out = play(
        "wait 2 frames\nexpect state Player/Body Base Idle\nexpect disabled HUD\nexpect enabled Player PlayerMovement\n"
        "expect fader clear\ncall Player/Body.Animator.setTrigger wave\nuntil state Player/Body 0 Wave 1s\n"
        "call Fader.ScreenFader.cover 0.5\nexpect fader fading\nuntil fader covered 2s\ncall Fader.ScreenFader.reveal 0.5\n"
        "until fader clear 2s\n");
    EXPECT_TRUE(out.ok) << out.failure << "\n" << log_;
}

// One script that must fail, with the status it ends in. Status 1 means the play ran but did not
// do what was expected, such as a wrong position or a walk that took too long. Status 2 means a
// step could not be carried out at all, such as one naming a missing object, layer or operation.
struct CommandFailure {
    // Becomes the last part of the test's name, so it must be unique within the table and made of
    // letters, digits and underscores.
    const char* name;
    const char* script;
    int status;
    // A part of the failure text, not the whole of it. Entries that begin with t.play and a number
    // also pin the script line that is blamed.
    const char* message;
};

// WithParamInterface is used instead of TestWithParam because ScriptCommands already derives from
// ::testing::Test, and a second copy of that base would be ambiguous.
class ScriptCommandFailures : public ScriptCommands, public ::testing::WithParamInterface<CommandFailure> {};

TEST_P(ScriptCommandFailures, StopThePlayWithTheirLineAndStatus) {
    const ScriptOutcome out = play(GetParam().script);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.status, GetParam().status) << out.failure;
    EXPECT_NE(out.failure.find(GetParam().message), std::string::npos) << out.failure;
}

// Each entry runs as a test of its own in a new yard. PositionOff asks for x = 5 while the player
// stands at x = 0, far outside 0.5. WalkTooLong allows 0.2 seconds for a Door about 7.2 away, the
// root of 6 squared plus 4 squared. MissingObjectAfterWaiting still ends with status 2 although it
// waits first: an object that never turns up is reported as missing, not as a condition that
// failed to come true.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptCommandFailures,
    ::testing::Values(
        CommandFailure{"PositionOff", "wait 1 frame\nexpect position Player 5 1 0 within 0.5\n", 1,
                       "t.play:2: expected Player to be within 0.5 of (5, 1, 0), but it is at (0.00, "},
        CommandFailure{"CanvasNotEnabled", "expect enabled HUD\n", 1, "expected the Canvas of HUD to be enabled, but it is disabled"},
        CommandFailure{"WrongState", "wait 1 frame\nexpect state Player/Body Base Wave\n", 1, "but it is in \"Idle\""},
        CommandFailure{"CallOnAMissingObject", "call Audio.AudioManager.PlaySound Win\ncall Nowhere.AudioManager.PlaySound Win\n", 2,
                       "t.play:2: there is no object Nowhere"},
        CommandFailure{"LogLineThatShouldNotBeThere", "call Audio.AudioManager.PlaySound Win\nexpect no log \"clip \\\"win\\\" has no length\"\n", 1,
                       "t.play:2: expected the log not to say \"clip \"win\" has no length\", but it is the log says"},
        CommandFailure{"MissingObject", "expect text Nowhere/Title \"x\"\n", 2, "t.play:1: expected the text of Nowhere/Title"},
        CommandFailure{"MissingObjectAfterWaiting", "until active Nowhere 0.1s\n", 2, "there is no object Nowhere"},
        CommandFailure{"MissingComponent", "expect enabled Door Canvas\n", 2, "there is no Canvas on Door"},
        CommandFailure{"MissingLayer", "expect state Player/Body Upper Idle\n", 2, "the animator has no layer Upper"},
        CommandFailure{"MisspeltOperation", "call Audio.AudioManager.PlaySund Win\n", 2,
                       "cannot call AudioManager.PlaySund on Audio: no operation \"PlaySund\" on a AudioManager of Audio (did you mean \"PlaySound\"?)"},
        CommandFailure{"WrongArgument", "call Fader.ScreenFader.cover soon\n", 2, "the operation takes a number"},
        CommandFailure{"WalkTooLong", "wait 1 frame\nwalk to Door 0.2s\n", 1, "walked 0.2s toward Door and is still"},
        CommandFailure{"WalkNowhere", "walk to Gate\n", 2, "there is no object Gate"}),
    [](const auto& info) { return std::string(info.param.name); });

// A script the parser must refuse. It has no status because it is never played.
struct BadCommandLine {
    const char* name;
    const char* script;
    const char* message;
};

// These cases only parse text, so they do without the session and scene files of ScriptCommands.
class ScriptCommandSyntax : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(ScriptCommandSyntax, IsRefusedWithItsLine) {
    const auto parsed = parsePlayScript(GetParam().script, "s.play");
    EXPECT_FALSE(parsed.script);
    // Asserted, since the next line reads the first error.
    ASSERT_FALSE(parsed.errors.empty());
    EXPECT_NE(parsed.errors[0].find(GetParam().message), std::string::npos) << parsed.errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptCommandSyntax,
    ::testing::Values(BadCommandLine{"StartAfterAStep", "wait 1s\nstart level 2\n", "s.play:2: 'start' comes before the play's first step"},
                      BadCommandLine{"SettingAfterAStep", "wait 1s\nset setting MoneyAmount 5\n", "s.play:2: 'set' comes before"},
                      BadCommandLine{"TwoStarts", "start level 2\nstart scene Menu\n", "s.play:2: the play's start is already given"},
                      BadCommandLine{"LevelNotANumber", "start level two\n", "'two' is not a level number"},
                      BadCommandLine{"CallWithoutClass", "call Audio.PlaySound\n", "'call' takes PATH.Component.Operation"},
                      BadCommandLine{"PositionWithoutWithin", "expect position Player 1 2 3 near 1\n", "'expect' takes:"},
                      BadCommandLine{"UnknownFaderState", "expect fader dark\n", "'expect' takes:"},
                      BadCommandLine{"WalkWithoutTo", "walk Door\n", "'walk' takes: to PATH [LIMIT]"},
                      BadCommandLine{"ButtonWithoutDirection", "button left\n", "'button' takes 2 arguments, got 1"},
                      BadCommandLine{"UnknownButton", "button thumb down\n", "'button' takes left, right or middle, then down or up"},
                      BadCommandLine{"ButtonNeitherDownNorUp", "button left hold\n", "'button' takes left, right or middle, then down or up"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptStart, TheStartAndTheSettingsAreReadBeforeTheSteps) {
    // The comment line is no step, and the start and the two settings go into fields of their own.
    // Of the five lines only the until is left, which is why lines holds one entry.
    const auto parsed = parsePlayScript("# a level's own start\nstart level 3\nset setting MoneyAmount 250\nset setting Language en\n"
                                        "until scene 1 5s\n",
                                        "s.play");
    // GoogleTest evaluates the streamed message only when the assertion fails, so errors[0] is not
    // read after a good parse.
    ASSERT_TRUE(parsed.script) << parsed.errors[0];
    EXPECT_EQ(parsed.script->startLevel, 3);
    ASSERT_EQ(parsed.script->settings.size(), 2u);
    // Settings keep the order they are written in, which the two indexes rely on.
    EXPECT_EQ(parsed.script->settings[0].key, "MoneyAmount");
    EXPECT_EQ(parsed.script->settings[1].value, "en");
    EXPECT_EQ(parsed.script->lines.size(), 1u);
}

}  // namespace
