/*
 * Checks parsePlayScript, which turns the text of a play script into a list of steps, each with
 * its line number and a variant that holds the command's own type. A script with errors gives no
 * script at all, only messages that begin with the file name and line. The tests read the steps
 * back by their position in the list, so adding a command in the middle of a sample text shifts
 * the indexes after it. The table holds one bad line per case, including values just past the
 * limits.
 */
#include "app/runner/play_script.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {

TEST(PlayScript, ParsesEveryCommand) {
    // In this raw string the backslashes reach the parser as written, so it is the parser that
    // turns \" into a quote inside a quoted word.
    const char* text = R"(# level 1, won
wait 2.5s
wait 30 frames
press "Canvas/Play Button"
tap 960 540
drag 100 200 400 200.5
key down escape
key press 1
stick 0.5 -1
expect text Canvas/Title "Level \"1\""
expect active Level1/Player
expect inactive Level1/Popup
expect scene levelselecion
expect setting openlevel 2
expect log "Mission Clear"
until text HUD/Timer " 000 : 00" 20s
mouse 480 300.5
)";
    auto r = parsePlayScript(text, "win.play");
    // The check on errors keeps the message from indexing an empty list if the script is missing
    // without any error.
    ASSERT_TRUE(r.script) << (r.errors.empty() ? "" : r.errors[0]);
    const auto& lines = r.script->lines;
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0].line, 2);
    EXPECT_DOUBLE_EQ(std::get<ScriptWait>(lines[0].step).seconds, 2.5);
    EXPECT_EQ(std::get<ScriptWait>(lines[1].step).frames, 30);
    EXPECT_EQ(std::get<ScriptPress>(lines[2].step).path, "Canvas/Play Button");
    EXPECT_FLOAT_EQ(std::get<ScriptDrag>(lines[4].step).y2, 200.5f);
    EXPECT_EQ(std::get<ScriptKey>(lines[6].step).action, ScriptKey::Press);
    EXPECT_FLOAT_EQ(std::get<ScriptStick>(lines[7].step).vertical, -1.0f);
    EXPECT_EQ(std::get<ScriptExpect>(lines[8].step).value, "Level \"1\"");
    // `until` is parsed into the same type as `expect`, with a flag and a time limit added. The
    // quotes keep the leading space of the value.
    const auto& until = std::get<ScriptExpect>(lines[14].step);
    EXPECT_TRUE(until.until);
    EXPECT_DOUBLE_EQ(until.limitSeconds, 20);
    EXPECT_EQ(until.value, " 000 : 00");
    EXPECT_FLOAT_EQ(std::get<ScriptMouse>(lines[15].step).x, 480.0f);
    EXPECT_FLOAT_EQ(std::get<ScriptMouse>(lines[15].step).y, 300.5f);
}

TEST(PlayScript, ReadsMouseButtonsHeldAndLetGo) {
    auto r = parsePlayScript("mouse 1500 800\nbutton left down\nwait 1s\nbutton left up\nbutton middle down\nbutton right up\n", "hold.play");
    ASSERT_TRUE(r.script) << (r.errors.empty() ? "" : r.errors[0]);
    const auto& lines = r.script->lines;
    ASSERT_EQ(lines.size(), 6u);
    const auto& down = std::get<ScriptButton>(lines[1].step);
    // Buttons are numbered left 0, right 1, middle 2, so the middle one on the fifth line gives 2
    // and the right one on the sixth gives 1.
    EXPECT_EQ(down.button, 0);
    EXPECT_TRUE(down.down);
    EXPECT_FALSE(std::get<ScriptButton>(lines[3].step).down);
    EXPECT_EQ(std::get<ScriptButton>(lines[4].step).button, 2);
    EXPECT_EQ(std::get<ScriptButton>(lines[5].step).button, 1);
}

struct BadLine {
    const char* text;
    const char* message;
};

class PlayScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(PlayScriptErrors, NameTheFileAndLine) {
    const std::string text = std::string("wait 1s\n") + GetParam().text + "\n";
    auto r = parsePlayScript(text, "bad.play");
    EXPECT_FALSE(r.script);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].rfind("bad.play:2: ", 0), 0u) << r.errors[0];
    EXPECT_NE(r.errors[0].find(GetParam().message), std::string::npos) << r.errors[0];
}

// The rows just past a limit fix where it lies: 86401s is one second over a day, and 10000001
// frames is one over ten million. "1e300s" is a readable number, so it has to fail as too long and
// not as malformed. A `wait` in frames takes whole numbers only.
INSTANTIATE_TEST_SUITE_P(Table, PlayScriptErrors,
                         ::testing::Values(BadLine{"jump 3", "unknown command 'jump'"},
                                           BadLine{"wait soon", "not a duration"},
                                           BadLine{"wait -1s", "not a duration"},
                                           BadLine{"wait 2.5 frames", "not a frame count"},
                                           BadLine{"tap 10", "takes 2 arguments, got 1"},
                                           BadLine{"tap ten 20", "'ten' is not a number"},
                                           BadLine{"mouse 10", "takes 2 arguments, got 1"},
                                           BadLine{"key sideways a", "down, up or press"},
                                           BadLine{"stick 2 0", "-1..1"},
                                           BadLine{"press \"Canvas/Play", "unclosed quote"},
                                           BadLine{"expect colour Canvas red", "'expect' takes"},
                                           BadLine{"until scene Menu", "time limit"},
                                           BadLine{"tap nan 1", "not a number"},
                                           BadLine{"wait 86401s", "not a duration"},
                                           BadLine{"wait 10000001 frames", "not a frame count"},
                                           BadLine{"until scene Menu 86401s", "longer than the longest wait (86400s, a day)"},
                                           BadLine{"until scene Menu 1e300s", "'1e300s' is longer than the longest wait"}));

// Parsing goes on after a bad line, so the first and third lines are both reported and the valid
// one between them adds nothing.
TEST(PlayScript, ReportsEveryBadLineAtOnce) {
    auto r = parsePlayScript("jump\nwait 1s\nfly\n", "two.play");
    EXPECT_EQ(r.errors.size(), 2u);
}

}  // namespace
