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
//   expect enabled HUD/Canvas [Class] | expect disabled ...   a component's enabled flag (default: the Canvas)
//   expect position Level01/Player 1 0 4 within 0.5           the object's world position
//   expect sound Win | expect fader covered|clear|fading | expect no log "TEXT"
//   expect state Level01/Player/Body Base Climb               an animator's state on a layer (name or index)
//   walk to Level01/Door [20s]                                the player's controller walks there
//   call Level01/Managers.LevelManager.TaskCompleted GetDressed   an operation, with an optional argument
// Before the first step (the game has not started yet):
//   start level 4 | start scene episode_x                      where the play starts
//   set setting MoneyAmount 500                                a saved value the play starts with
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
// A mouse button pressed or let go where the pointer is (`mouse X Y` puts it there): a hold lasts until the release.
struct ScriptButton {
    int button = 0;  // 0 left, 1 right, 2 middle
    bool down = true;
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
    enum Kind {
        Text, Active, Inactive, Scene, Setting, LogLine, NoLogLine, Enabled, Disabled, Position, Sound, Fader, State
    } kind = Text;
    std::string subject;  // object path, scene name, setting key, log text, clip, fader state
    std::string value;    // expected text or setting value; component class; animator layer
    std::string state{};  // animator state
    float x = 0, y = 0, z = 0, within = 0;  // expected position and its tolerance
    bool until = false;   // wait for it (up to `limitSeconds`)
    double limitSeconds = 0;
};
struct ScriptWalk {
    std::string path;
    double limitSeconds = 20;
};
struct ScriptCall {
    std::string path;
    std::string component;
    std::string operation;
    std::string argument;  // "" for none
};

using ScriptStep = std::variant<ScriptWait, ScriptPress, ScriptTap, ScriptDrag, ScriptKey, ScriptStick, ScriptExpect,
                                ScriptMouse, ScriptWalk, ScriptCall, ScriptButton>;

struct ScriptLine {
    int line = 0;  // 1-based line in the file
    ScriptStep step;
};

struct ScriptSetting {
    int line = 0;
    std::string key;
    std::string value;  // an integer, a number or a text
};

struct PlayScript {
    std::string name;  // file name, for messages
    std::vector<ScriptLine> lines;
    // What happens before the game starts.
    std::optional<int> startLevel;
    std::optional<std::string> startScene;
    std::vector<ScriptSetting> settings;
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
