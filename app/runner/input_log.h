#pragma once
// Every input a play gives the world, with the frame it takes effect in. A recorded log played back into a fresh
// session reproduces the play exactly (the world is deterministic), so a bug report can carry it.
//
// File format, one event a line: "<frame> <kind> <arguments>", kinds:
//   key-down KEY | key-up KEY | press PATH | tap X Y | drag X1 Y1 X2 Y2 | stick H V | mouse X Y | button B 0|1
//   scroll D | screen W H (the window's size; UI positions depend on it) | dpi D (the screen's density)
//   touch FINGER PHASE X Y (one finger of a touch screen: FINGER 0..63, PHASE began|moved|stationary|ended|canceled)
//   call PATH Component.Operation [ARGUMENT] (a script's call of an operation, so that a replay makes it too)
// PATH and KEY are quoted when they hold spaces. Comment lines start with '#'; two of them are read:
//   # hash FRAME HEX     the world hash after that frame (a replay checks it)
//   # frames N           how many frames the recorded play lasted
// Frame numbers and the frame count lie in 1..kMaxPlayFrames.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mg {

// The longest play a recording, a script's wait or the runner's --frames may ask for: about 46 hours of play at
// 60 frames a second, so a wrong number is refused instead of playing without end.
constexpr std::int64_t kMaxPlayFrames = 10'000'000;

struct InputEvent {
    enum Kind { KeyDown, KeyUp, Press, Tap, Drag, Stick, MouseMove, MouseButton, Scroll, ScreenSize, ScreenDpi, Touch, Call } kind = KeyDown;
    std::int64_t frame = 0;
    std::string name;  // key or object path
    float a = 0, b = 0, c = 0, d = 0;  // Touch: a finger, b phase (TouchPhase), c x, d y
    std::string operation{};  // a call's "Component.Operation"
    std::string argument{};   // a call's argument as the script wrote it ("" for none)
    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

inline constexpr int kMaxTouchFingers = 64;

std::string formatInputEvent(const InputEvent& e);
// Parses one line; returns an error text on failure.
std::optional<InputEvent> parseInputEvent(std::string_view line, std::string& error);

struct InputLogParse {
    std::vector<InputEvent> events;
    std::vector<std::string> errors;                            // "file:line: message"
    std::optional<std::int64_t> frames;                         // "# frames N"
    std::vector<std::pair<std::int64_t, std::uint64_t>> hashes;  // "# hash FRAME HEX", in file order
};
InputLogParse parseInputLog(std::string_view text, const std::string& name);
// How many frames a replay of the parsed recording plays: its "# frames" count, else the frame of its last input.
std::int64_t replayLength(const InputLogParse& log);

}  // namespace mg
