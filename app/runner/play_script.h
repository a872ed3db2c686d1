#pragma once
// Play-through scripts: what a player does, line by line, for the headless runner and the tests.
//
//   # a comment
//   wait 2.5s              wait seconds of real (unscaled) frame time
//   wait 30 frames
//   press Canvas/PlayButton     click a UI button by its object path
//   tap 960 540                 tap at a screen position (pixels, origin bottom-left)
//   drag 100 200 400 200        press at the first point, move to the second, release
//   key down escape | key up escape | key press escape (down this frame, up the next)
//   stick 0.5 -1                on-screen stick: horizontal and vertical axis values
//   expect text Canvas/Title "Level 1"        the text shown by a UI Text
//   expect active Level1/Player | expect inactive Level1/Popup
//   expect scene levelselecion
//   expect setting openlevel 2
//   expect log "Mission Clear"
//   until text Canvas/Timer " 000 : 00" 20s   wait until a condition holds, failing after a limit
// Words with spaces go in double quotes; \" and \\ escape inside quotes.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mg {

struct ScriptWait {
    double seconds = 0;
    int frames = 0;
};
struct ScriptPress {
    std::string path;
};
struct ScriptTap {
    float x = 0, y = 0;
};
// Moves the mouse pointer to a pixel (no button pressed).
struct ScriptMouse {
    float x = 0, y = 0;
};
struct ScriptDrag {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct ScriptKey {
    enum Action { Down, Up, Press } action = Press;
    std::string key;
};
struct ScriptStick {
    float horizontal = 0, vertical = 0;
};
struct ScriptExpect {
    enum Kind { Text, Active, Inactive, Scene, Setting, LogLine } kind = Text;
    std::string subject;  // object path, scene name, setting key, log text
    std::string value;    // expected text or setting value
    bool until = false;   // wait for it (up to `limitSeconds`)
    double limitSeconds = 0;
};

using ScriptStep = std::variant<ScriptWait, ScriptPress, ScriptTap, ScriptDrag, ScriptKey, ScriptStick, ScriptExpect, ScriptMouse>;

struct ScriptLine {
    int line = 0;  // 1-based line in the file
    ScriptStep step;
};

struct PlayScript {
    std::string name;  // file name, for messages
    std::vector<ScriptLine> lines;
};

struct ScriptParseResult {
    std::optional<PlayScript> script;
    std::vector<std::string> errors;  // "file:line: message"
};

// Splits a line into words; double quotes keep spaces. Returns an error text on an unclosed quote.
std::variant<std::vector<std::string>, std::string> splitScriptWords(std::string_view line);
ScriptParseResult parsePlayScript(std::string_view text, const std::string& name);

}  // namespace mg

namespace mg {
// "text Canvas/Title to be \"Level 1\"" and the like, for messages.
std::string describeExpect(const ScriptExpect& e);
}  // namespace mg
