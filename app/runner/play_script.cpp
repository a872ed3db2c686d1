#include "app/runner/play_script.h"

#include <charconv>
#include <cmath>

namespace mg {
namespace {

// The longest `wait` and `until` limit: a day of play.
constexpr double kMaxWaitSeconds = 86400;

std::optional<double> number(const std::string& word) {
    double v = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "2.5s" or "2.5" (seconds)
std::optional<double> seconds(const std::string& word) {
    std::string w = word;
    if (!w.empty() && w.back() == 's') w.pop_back();
    auto v = number(w);
    if (!v || *v < 0) return std::nullopt;
    return v;
}

}  // namespace

std::variant<std::vector<std::string>, std::string> splitScriptWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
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
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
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
        if (w.empty() || w[0].rfind("#", 0) == 0) {
            if (end == text.size()) break;
            continue;
        }
        const std::string& cmd = w[0];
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
            if (w.size() == 3 && (w[2] == "frames" || w[2] == "frame")) {
                auto v = number(w[1]);
                if (!v || *v < 0 || *v != std::floor(*v) || *v > 10'000'000) {
                    fail("'" + w[1] + "' is not a frame count");
                } else {
                    script.lines.push_back({lineNo, ScriptWait{0, static_cast<int>(*v)}});
                }
            } else if (w.size() == 2) {
                auto s = seconds(w[1]);
                if (!s || *s > kMaxWaitSeconds) fail("'" + w[1] + "' is not a duration (like 2s or 30 frames)");
                else script.lines.push_back({lineNo, ScriptWait{*s, 0}});
            } else {
                fail("'wait' takes a duration (2s) or a frame count (30 frames)");
            }
        } else if (cmd == "press") {
            if (argc(1)) script.lines.push_back({lineNo, ScriptPress{w[1]}});
        } else if (cmd == "tap") {
            ScriptTap t;
            if (argc(2) && num(1, t.x) && num(2, t.y)) script.lines.push_back({lineNo, t});
        } else if (cmd == "mouse") {
            ScriptMouse m;
            if (argc(2) && num(1, m.x) && num(2, m.y)) script.lines.push_back({lineNo, m});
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
            ScriptExpect e;
            e.until = cmd == "until";
            std::vector<std::string> args(w.begin() + 1, w.end());
            if (e.until) {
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
            const std::string kind = args.empty() ? "" : args[0];
            const std::size_t n = args.size();
            if (kind == "text" && n == 3) {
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
                fail("'" + cmd + "' takes: text PATH \"TEXT\" | active PATH | inactive PATH | scene NAME | setting KEY VALUE | log \"TEXT\"");
                if (end == text.size()) break;
                continue;
            }
            script.lines.push_back({lineNo, e});
        } else {
            fail("unknown command '" + cmd + "' (wait, press, tap, mouse, drag, key, stick, expect, until)");
        }
        if (end == text.size()) break;
    }
    if (result.errors.empty()) result.script = std::move(script);
    return result;
}

}  // namespace mg

namespace mg {
std::string describeExpect(const ScriptExpect& e) {
    switch (e.kind) {
        case ScriptExpect::Text: return "the text of " + e.subject + " to be \"" + e.value + "\"";
        case ScriptExpect::Active: return e.subject + " to be active";
        case ScriptExpect::Inactive: return e.subject + " to be inactive";
        case ScriptExpect::Scene: return "the scene to be \"" + e.subject + "\"";
        case ScriptExpect::Setting: return "the saved " + e.subject + " to be " + e.value;
        case ScriptExpect::LogLine: return "the log to say \"" + e.subject + "\"";
    }
    return {};
}
}  // namespace mg
