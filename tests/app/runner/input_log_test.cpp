/*
 * Checks the text form of recorded input in both directions: formatInputEvent writes an event as a
 * line, and parseInputLog reads a whole recording back into events, an optional frame count, frame
 * hashes and errors. The round-trip tests compare complete events, so a field lost on either side
 * shows up. The two tables feed in bad text and expect a single error that names the file and
 * line. replayLength then works on the parsed result and says how many frames a replay lasts.
 */
#include "app/runner/input_log.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {

TEST(InputLog, EveryKindRoundTripsThroughItsLine) {
    // The fractions, such as 540.5 and 401.5, are exact in binary, so comparing with == after the
    // trip through text is sound. Two events may share a frame, as at 9, 11, 12 and 13. Finger 63
    // is the highest one accepted; the table below refuses 64.
    const std::vector<InputEvent> events = {
        {InputEvent::KeyDown, 3, "left shift"}, {InputEvent::KeyUp, 4, "escape"},
        {InputEvent::Press, 5, "Level01/HUD/Pause Button"}, {InputEvent::Tap, 6, {}, 960, 540.5f},
        {InputEvent::Drag, 7, {}, 1, 2, 3, 4}, {InputEvent::Stick, 8, {}, -1, 0.25f},
        {InputEvent::MouseMove, 9, {}, 10, 20}, {InputEvent::MouseButton, 9, {}, 0, 1},
        {InputEvent::Scroll, 10, {}, -3}, {InputEvent::ScreenSize, 11, {}, 1280, 720},
        {InputEvent::ScreenDpi, 11, {}, 401.5f}, {InputEvent::Touch, 12, {}, 0, 0, 10.5f, 20},
        {InputEvent::Touch, 12, {}, 1, 1, 30, 40}, {InputEvent::Touch, 13, {}, 63, 3, 0, 0},
        {InputEvent::Touch, 13, {}, 2, 4, 5, 6}};
    std::string text;
    for (const auto& e : events) text += formatInputEvent(e) + "\n";
    auto parsed = parseInputLog(text, "r.rec");
    // The message is evaluated only when the assertion fails, and then errors has at least one
    // entry to index.
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0];
    EXPECT_EQ(parsed.events, events);
}

TEST(InputLog, ACallAndANameWithACarriageReturnRoundTrip) {
    // A call carries an operation and an argument besides its path. `call` has an argument with a
    // space in it, and `bare` leaves its argument empty, so both forms must survive. The carriage
    // return in the third event must not be taken for part of a line ending.
    InputEvent call{InputEvent::Call, 12, "Level01/Managers"};
    call.operation = "LevelManager.TaskCompleted";
    call.argument = "Get Dressed";
    InputEvent bare{InputEvent::Call, 13, "Level01/Fader"};
    bare.operation = "ScreenFader.cover";
    const std::vector<InputEvent> events = {call, bare, {InputEvent::Press, 14, "Canvas/Odd\rName"}};
    std::string text;
    for (const auto& e : events) text += formatInputEvent(e) + "\n";
    auto parsed = parseInputLog(text, "r.rec");
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0];
    EXPECT_EQ(parsed.events, events) << text;
}

struct BadEvent {
    const char* line;
    const char* message;
};
class InputLogErrors : public ::testing::TestWithParam<BadEvent> {};

TEST_P(InputLogErrors, NameTheLine) {
    auto parsed = parseInputLog(std::string("1 key-down a\n") + GetParam().line + "\n", "r.rec");
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_EQ(parsed.errors[0].rfind("r.rec:2: ", 0), 0u) << parsed.errors[0];
    EXPECT_NE(parsed.errors[0].find(GetParam().message), std::string::npos) << parsed.errors[0];
}

// Frames start at 1, so 0 is refused like a word. "nan" is refused as well, although the usual
// number readers of C and C++ accept it.
INSTANTIATE_TEST_SUITE_P(Table, InputLogErrors,
                         ::testing::Values(BadEvent{"x key-down a", "not a frame number"}, BadEvent{"0 key-down a", "not a frame number"},
                                           BadEvent{"2 fly a", "unknown input kind"}, BadEvent{"2 tap 1", "takes 2 argument"},
                                           BadEvent{"2 tap a b", "not a number"}, BadEvent{"2 key-down \"a", "unclosed quote"},
                                           BadEvent{"2 touch 0 began 1", "takes 4 argument"},
                                           BadEvent{"2 touch 64 began 1 2", "not a finger number"},
                                           BadEvent{"2 touch -1 began 1 2", "not a finger number"},
                                           BadEvent{"2 touch 1.5 began 1 2", "not a finger number"},
                                           BadEvent{"2 touch 0 lifted 1 2", "not a touch phase"},
                                           BadEvent{"2 touch 0 moved 1 nan", "not a number"},
                                           BadEvent{"2 dpi", "takes 1 argument"},
                                           BadEvent{"2 call Level01/Managers", "'call' takes a path, Component.Operation"}));

// Only going back is an error; equal frames are fine, as the round trip above shows.
TEST(InputLog, FramesMustNotGoBack) {
    auto parsed = parseInputLog("5 key-down a\n4 key-up a\n", "r.rec");
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_NE(parsed.errors[0].find("frame 4 comes after frame 5"), std::string::npos);
}

TEST(InputLog, TheFrameCountAndHashesAreReadAndSetTheReplayLength) {
    // Lines that begin with # can carry data. "# frames are written last" starts like a count but
    // has to pass as a remark, while "# frames 120" sets the length.
    const auto parsed = parseInputLog("# mission-game input recording\n3 key-down w\n# hash 60 00000000000000ff\n"
                                      "# frames are written last\n# frames 120\n",
                                      "r.rec");
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0];
    ASSERT_TRUE(parsed.frames);
    EXPECT_EQ(*parsed.frames, 120);
    ASSERT_EQ(parsed.hashes.size(), 1u);
    // The hash line holds a frame and a hexadecimal value: frame 60 and ff, which is 255.
    EXPECT_EQ(parsed.hashes[0], std::make_pair(std::int64_t{60}, std::uint64_t{0xff}));
    // The count wins over the last input, which is at frame 3 here, so the quiet end of a play is
    // replayed too.
    EXPECT_EQ(replayLength(parsed), 120);
    EXPECT_EQ(replayLength(parseInputLog("7 key-up w\n", "r.rec")), 7) << "without a count, up to the last input";
}

// Unlike BadEvent, `text` is a whole recording, because some limits involve more than one line.
struct BadRecording {
    const char* text;
    const char* message;
};

class RecordingLimits : public ::testing::TestWithParam<BadRecording> {};

TEST_P(RecordingLimits, AreRefusedNamingTheLine) {
    const auto parsed = parseInputLog(GetParam().text, "r.rec");
    ASSERT_EQ(parsed.errors.size(), 1u) << GetParam().text;
    EXPECT_NE(parsed.errors[0].find(GetParam().message), std::string::npos) << parsed.errors[0];
}

// 10000000 is the highest frame accepted, so 10000001 is the first one refused, both for an input
// and for the count. In the last row each line is valid alone; the error comes from comparing the
// count of 4 with the input at frame 5.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordingLimits,
    ::testing::Values(BadRecording{"10000001 key-down w\n", "r.rec:1: frame 10000001 is beyond the longest play"},
                      BadRecording{"# frames 10000001\n", "r.rec:1: '10000001' is not a frame number in 0..10000000"},
                      BadRecording{"# frames -3\n", "'-3' is not a frame number"},
                      BadRecording{"# frames many\n", "'many' is not a frame number"},
                      BadRecording{"# hash 60 nothex\n", "r.rec:1: 'nothex' is not a hexadecimal hash"},
                      BadRecording{"# hash 99999999999 ff\n", "'99999999999' is not a frame number"},
                      BadRecording{"5 key-down w\n# frames 4\n", "the recording lasts 4 frames but has an input at frame 5"}));

}  // namespace
