/*
 * Reads a play script, one command a line, into a list of steps that carry their line numbers, and
 * puts a script's expectations into words. parsePlayScript splits each line with splitScriptWords,
 * picks a branch by the first word, checks the arguments and appends a step or records an error.
 * Settings and the start level or scene are kept apart from the steps and must come before the
 * first of them. The script is handed over only when no line failed. The input log reader shares
 * splitScriptWords, so a change to its quoting rules also affects recordings.
 */
#include "app/runner/play_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace mg {
namespace {

// The longest `wait` and `until` limit: a day of play.
constexpr double kMaxWaitSeconds = 86400;

std::optional<double> number(const std::string& word) {
    double v = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(first, last, v);
    // The whole word must be a finite number: 12px, inf and an empty word are refused, while 1e3
    // is read as 1000.
    if (ec != std::errc() || ptr != last || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "2.5s" or "2.5" (seconds)
std::optional<double> seconds(const std::string& word) {
    std::string w = word;
    // Only one trailing s is taken off, so 2.5s gives 2.5, while 2ss and a lone s are refused by
    // number.
    if (!w.empty() && w.back() == 's') w.pop_back();
    auto v = number(w);
    if (!v || *v < 0) return std::nullopt;
    return v;
}

}  // namespace

// Splits a line at blanks and gives either the words or, as the second alternative, an error text.
// A blank line gives an empty list, so callers must check the size before they index.
std::variant<std::vector<std::string>, std::string> splitScriptWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        // A quote is special only where a word starts: a"b without outer quotes keeps its quote,
        // and backslashes there are plain characters too. A closing quote ends the word at once,
        // so "a"b gives two words.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                // The character after a backslash is taken literally, so \" gives a quote and \n
                // gives the letter n, not a line break. A backslash at the very end of the line
                // stays as it is, and the quote then counts as unclosed.
                if (c == '\\' && i < line.size()) {
                    word += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) return std::string("unclosed quote");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        // A pair of quotes with nothing between them still gives a word, an empty one. That is how
        // a script can expect an empty text.
        words.push_back(std::move(word));
    }
    return words;
}

ScriptParseResult parsePlayScript(std::string_view text, const std::string& name) {
    ScriptParseResult result;
    PlayScript script;
    script.name = name;
    int lineNo = 0;
    std::size_t pos = 0;
    // The bound includes text.size(), so a text that ends in a newline gets one more, empty line,
    // which is skipped below.
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Recording an error does not leave the loop. A branch that calls this must itself make
        // sure that no step is added for the line.
        auto fail = [&](const std::string& message) {
            result.errors.push_back(name + ":" + std::to_string(lineNo) + ": " + message);
        };
        auto split = splitScriptWords(raw);
        if (auto* err = std::get_if<std::string>(&split)) {
            fail(*err);
            if (end == text.size()) break;
            continue;
        }
        auto& w = std::get<std::vector<std::string>>(split);
        // The first word is tested, so a comment may be indented. A '#' in a later word is
        // ordinary text, as in "press #1".
        if (w.empty() || w[0].rfind("#", 0) == 0) {
            if (end == text.size()) break;
            continue;
        }
        const std::string& cmd = w[0];
        // Counts the words after the command, so "tap 10 20" has 2. It goes first in the && chains
        // below because num reads w[i] without checking that it exists.
        auto argc = [&](std::size_t n) {
            if (w.size() - 1 != n) {
                fail("'" + cmd + "' takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") + ", got " +
                     std::to_string(w.size() - 1));
                return false;
            }
            return true;
        };
        auto num = [&](std::size_t i, float& out) {
            auto v = number(w[i]);
            if (!v) {
                fail("'" + w[i] + "' is not a number");
                return false;
            }
            out = static_cast<float>(*v);
            return true;
        };
        if (cmd == "wait") {
            // A wait holds either seconds or frames, with the other left at 0: "wait 30 frames"
            // becomes {0, 30} and "wait 2s" becomes {2, 0}.
            if (w.size() == 3 && (w[2] == "frames" || w[2] == "frame")) {
                auto v = number(w[1]);
                // The floor test refuses 1.5 frames, and the upper bound keeps the value well
                // within an int for the cast below.
                if (!v || *v < 0 || *v != std::floor(*v) || *v > 10'000'000) {
                    fail("'" + w[1] + "' is not a frame count");
                } else {
                    script.lines.push_back({lineNo, ScriptWait{0, static_cast<int>(*v)}});
                }
            } else if (w.size() == 2) {
                auto s = seconds(w[1]);
                // Without a unit the number means seconds, so "wait 30" is half a minute and not
                // 30 frames.
                if (!s || *s > kMaxWaitSeconds) fail("'" + w[1] + "' is not a duration (like 2s or 30 frames)");
                else script.lines.push_back({lineNo, ScriptWait{*s, 0}});
            } else {
                fail("'wait' takes a duration (2s) or a frame count (30 frames)");
            }
        } else if (cmd == "press") {
            if (argc(1)) script.lines.push_back({lineNo, ScriptPress{w[1]}});
        } else if (cmd == "tap") {
            ScriptTap t;
            // The chain stops at the first failure, so a line reports one bad coordinate at a time
            // and the step is added only when both were read.
            if (argc(2) && num(1, t.x) && num(2, t.y)) script.lines.push_back({lineNo, t});
        } else if (cmd == "mouse") {
            ScriptMouse m;
            if (argc(2) && num(1, m.x) && num(2, m.y)) script.lines.push_back({lineNo, m});
        } else if (cmd == "button") {
            static constexpr std::array<std::string_view, 3> kButtons{"left", "right", "middle"};
            if (argc(2)) {
                // The position in kButtons is the button number stored in the step: "button right
                // down" becomes {1, true}. Reordering the names would change which button a script
                // presses.
                const auto which = std::find(kButtons.begin(), kButtons.end(), w[1]);
                if (which == kButtons.end() || (w[2] != "down" && w[2] != "up"))
                    fail("'button' takes left, right or middle, then down or up");
                else
                    script.lines.push_back({lineNo, ScriptButton{static_cast<int>(which - kButtons.begin()), w[2] == "down"}});
            }
        } else if (cmd == "drag") {
            ScriptDrag d;
            if (argc(4) && num(1, d.x1) && num(2, d.y1) && num(3, d.x2) && num(4, d.y2)) script.lines.push_back({lineNo, d});
        } else if (cmd == "key") {
            if (argc(2)) {
                ScriptKey k;
                k.key = w[2];
                if (w[1] == "down") k.action = ScriptKey::Down;
                else if (w[1] == "up") k.action = ScriptKey::Up;
                else if (w[1] == "press") k.action = ScriptKey::Press;
                else {
                    fail("'key' takes down, up or press, got '" + w[1] + "'");
                    if (end == text.size()) break;
                    // Skips the push below, which would otherwise add a step with its default
                    // action.
                    continue;
                }
                script.lines.push_back({lineNo, k});
            }
        } else if (cmd == "stick") {
            ScriptStick s;
            if (argc(2) && num(1, s.horizontal) && num(2, s.vertical)) {
                if (std::abs(s.horizontal) > 1 || std::abs(s.vertical) > 1) fail("stick values lie in -1..1");
                else script.lines.push_back({lineNo, s});
            }
        } else if (cmd == "expect" || cmd == "until") {
            // Both commands share one set of conditions. For "until" the time limit is taken off
            // the end first, so the rest parses just as it does for "expect".
            ScriptExpect e;
            e.until = cmd == "until";
            std::vector<std::string> args(w.begin() + 1, w.end());
            if (e.until) {
                // The last word is always taken as the limit. "until scene Menu 20s" leaves scene
                // and Menu, but "until text Score 5" loses its 5 to the limit and then fails for
                // want of a text.
                auto limit = args.empty() ? std::nullopt : seconds(args.back());
                if (!limit) {
                    fail("'until' ends with a time limit, like 20s");
                    if (end == text.size()) break;
                    continue;
                }
                if (*limit > kMaxWaitSeconds) {
                    fail("'" + args.back() + "' is longer than the longest wait (86400s, a day)");
                    if (end == text.size()) break;
                    continue;
                }
                e.limitSeconds = *limit;
                args.pop_back();
            }
            // A bare "expect" leaves no arguments. The empty kind matches no branch and ends in
            // the usage error below.
            const std::string kind = args.empty() ? "" : args[0];
            const std::size_t n = args.size();
            // Unlike num, this indexes args, where the command and the limit are gone, and it
            // reports nothing: the caller gives one message for the whole condition.
            auto numberAt = [&](std::size_t i, float& out) {
                auto v = number(args[i]);
                if (v) out = static_cast<float>(*v);
                return v.has_value();
            };
            if (kind == "no" && n == 3 && args[1] == "log") {
                e.kind = ScriptExpect::NoLogLine;
                e.subject = args[2];
            } else if ((kind == "enabled" || kind == "disabled") && (n == 2 || n == 3)) {
                e.kind = kind == "enabled" ? ScriptExpect::Enabled : ScriptExpect::Disabled;
                e.subject = args[1];
                // Without a class name the check is about the object's Canvas.
                e.value = n == 3 ? args[2] : "Canvas";
            } else if (kind == "position" && n == 7 && args[5] == "within") {
                // For "position Player 1 0 2 within 0.5" there are 7 arguments: the coordinates
                // sit at 2, 3 and 4, the fixed word at 5 and the distance at 6. A distance of 0 is
                // allowed.
                e.kind = ScriptExpect::Position;
                e.subject = args[1];
                if (!numberAt(2, e.x) || !numberAt(3, e.y) || !numberAt(4, e.z) || !numberAt(6, e.within) || e.within < 0) {
                    fail("'position' takes PATH X Y Z within DISTANCE (numbers)");
                    if (end == text.size()) break;
                    continue;
                }
            } else if (kind == "sound" && n == 2) {
                e.kind = ScriptExpect::Sound;
                e.subject = args[1];
            } else if (kind == "fader" && n == 2 && (args[1] == "covered" || args[1] == "clear" || args[1] == "fading")) {
                e.kind = ScriptExpect::Fader;
                e.subject = args[1];
            } else if (kind == "state" && n == 4) {
                e.kind = ScriptExpect::State;
                e.subject = args[1];
                // The layer goes into value and the state's name into state, both as text;
                // describeExpect reads them back in these roles.
                e.value = args[2];
                e.state = args[3];
            } else if (kind == "text" && n == 3) {
                e.kind = ScriptExpect::Text;
                e.subject = args[1];
                e.value = args[2];
            } else if (kind == "active" && n == 2) {
                e.kind = ScriptExpect::Active;
                e.subject = args[1];
            } else if (kind == "inactive" && n == 2) {
                e.kind = ScriptExpect::Inactive;
                e.subject = args[1];
            } else if (kind == "scene" && n == 2) {
                e.kind = ScriptExpect::Scene;
                e.subject = args[1];
            } else if (kind == "setting" && n == 3) {
                e.kind = ScriptExpect::Setting;
                e.subject = args[1];
                e.value = args[2];
            } else if (kind == "log" && n == 2) {
                e.kind = ScriptExpect::LogLine;
                e.subject = args[1];
            } else {
                fail("'" + cmd + "' takes: text PATH \"TEXT\" | active PATH | inactive PATH | enabled PATH [CLASS] | "
                     "disabled PATH [CLASS] | position PATH X Y Z within D | scene NAME | setting KEY VALUE | log \"TEXT\" | "
                     "no log \"TEXT\" | sound CLIP | fader covered|clear|fading | state PATH LAYER STATE");
                if (end == text.size()) break;
                continue;
            }
            // Reached only when a condition matched, since the failing paths above have already
            // moved on to the next line.
            script.lines.push_back({lineNo, e});
        } else if (cmd == "walk") {
            ScriptWalk walk;
            const bool shape = (w.size() == 3 || w.size() == 4) && w[1] == "to";
            // Without a fourth word the limit is the default of ScriptWalk. An empty optional here
            // means that a limit was given but could not be read.
            std::optional<double> limit = shape && w.size() == 4 ? seconds(w[3]) : std::optional<double>(walk.limitSeconds);
            if (!shape || !limit) {
                fail("'walk' takes: to PATH [LIMIT], like walk to Level01/Door 20s");
            } else {
                walk.path = w[2];
                walk.limitSeconds = *limit;
                script.lines.push_back({lineNo, walk});
            }
        } else if (cmd == "call") {
            // PATH.Component.Operation: the last two dots part the object's path from the class and the operation.
            const std::string target = w.size() >= 2 ? w[1] : "";
            const std::size_t opDot = target.rfind('.');
            // If the only dot is the first character, opDot - 1 would wrap around and search the
            // whole word again, so that case counts as having no class dot. Dots further left
            // belong to the path: Root/Shop.v2.Store.Buy has the path Root/Shop.v2.
            const std::size_t classDot = opDot == std::string::npos || opDot == 0 ? std::string::npos : target.rfind('.', opDot - 1);
            // Each of the three parts must be non-empty: classDot at 0 means no path, opDot at the
            // end no operation, and two dots side by side no class.
            if ((w.size() != 2 && w.size() != 3) || classDot == std::string::npos || classDot == 0 ||
                opDot == target.size() - 1 || opDot == classDot + 1) {
                fail("'call' takes PATH.Component.Operation and an optional argument");
            } else {
                // For Shop.Store.Buy the dots are at 4 and 10, so the class is the 5 characters
                // from position 5.
                script.lines.push_back({lineNo, ScriptCall{target.substr(0, classDot), target.substr(classDot + 1, opDot - classDot - 1),
                                                           target.substr(opDot + 1), w.size() == 3 ? w[2] : ""}});
            }
        } else if (cmd == "start" || (cmd == "set" && w.size() >= 2 && w[1] == "setting")) {
            // These act before the game starts, so they come before every step.
            if (!script.lines.empty()) {
                fail("'" + cmd + "' comes before the play's first step (the game starts at the first step)");
            } else if (cmd == "set") {
                // Settings may be given any number of times, before or after the start line. The
                // value stays text here, and the line number is kept with it.
                if (w.size() != 4) fail("'set setting' takes KEY VALUE");
                else script.settings.push_back(ScriptSetting{lineNo, w[2], w[3]});
            } else if (script.startLevel || script.startScene) {
                // A play has one start, so a level and a scene exclude each other, just as two
                // levels do.
                fail("the play's start is already given");
            } else if (w.size() == 3 && w[1] == "level") {
                auto v = number(w[2]);
                if (!v || *v < 1 || *v != std::floor(*v) || *v > 10'000) fail("'" + w[2] + "' is not a level number");
                else script.startLevel = static_cast<int>(*v);
            } else if (w.size() == 3 && w[1] == "scene") {
                script.startScene = w[2];
            } else {
                fail("'start' takes: level N | scene NAME");
            }
        } else {
            fail("unknown command '" + cmd + "' (wait, press, tap, mouse, drag, key, stick, expect, until, walk, call, start, set)");
        }
        if (end == text.size()) break;
    }
    // One bad line withholds the whole script, but the loop has run to the end, so the errors
    // cover every line that failed.
    if (result.errors.empty()) result.script = std::move(script);
    return result;
}

}  // namespace mg

namespace mg {
// Puts a condition into a phrase of the form "X to be Y", meant to follow other words in a
// message. Whether it came from "until", and its time limit, are not mentioned.
std::string describeExpect(const ScriptExpect& e) {
    switch (e.kind) {
        case ScriptExpect::Text: return "the text of " + e.subject + " to be \"" + e.value + "\"";
        case ScriptExpect::Active: return e.subject + " to be active";
        case ScriptExpect::Inactive: return e.subject + " to be inactive";
        case ScriptExpect::Scene: return "the scene to be \"" + e.subject + "\"";
        case ScriptExpect::Setting: return "the saved " + e.subject + " to be " + e.value;
        case ScriptExpect::LogLine: return "the log to say \"" + e.subject + "\"";
        case ScriptExpect::NoLogLine: return "the log not to say \"" + e.subject + "\"";
        case ScriptExpect::Enabled: return "the " + e.value + " of " + e.subject + " to be enabled";
        case ScriptExpect::Disabled: return "the " + e.value + " of " + e.subject + " to be disabled";
        case ScriptExpect::Position:
            // The distance is printed before the coordinates, the reverse of the order in the
            // script.
            return fmt::format("{} to be within {} of ({}, {}, {})", e.subject, e.within, e.x, e.y, e.z);
        case ScriptExpect::Sound: return "the sound " + e.subject + " to play";
        case ScriptExpect::Fader: return "the screen fader to be " + e.subject;
        case ScriptExpect::State: return "the animator of " + e.subject + " to be in " + e.state + " on layer " + e.value;
    }
    return {};
}
}  // namespace mg
