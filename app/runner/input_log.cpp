/*
 * Turns input events into lines of text and back again, so that a play can be written down and
 * replayed. formatInputEvent writes one event and parseInputEvent reads one, so the two must agree
 * on the kind words and the order of arguments. parseInputLog walks a whole recording: it hands
 * '#' lines to readRecordedComment and other lines that aren't blank to parseInputEvent, and
 * gathers errors instead of stopping at the first. Lines are split by splitScriptWords, whose
 * quoting rules the writer follows.
 */
#include "app/runner/input_log.h"

#include "app/runner/play_script.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace mg {
namespace {

// A word the reader takes back as itself: quoted when empty or holding a blank, a carriage return (a blank to the
// reader outside quotes), a quote or a backslash.
std::string quoted(const std::string& s) {
    if (!s.empty() && s.find_first_of(" \t\r\"\\") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        // Inside quotes the reader drops a backslash and takes the next character as it stands, so
        // the name a"b is written as "a\"b" and comes back unchanged.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

bool toFloat(const std::string& w, float& out) {
    // The number must fill the whole word, so 1.5x is refused. from_chars also reads inf and nan,
    // which the finiteness check turns away.
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && p == w.data() + w.size() && std::isfinite(out);
}

// A word's index here is the phase number kept in InputEvent::b. Writer and reader both go by this
// order, so moving a word changes what a stored number means.
const char* const kTouchPhases[] = {"began", "moved", "stationary", "ended", "canceled"};

const char* touchPhaseWord(int phase) { return phase >= 0 && phase < 5 ? kTouchPhases[phase] : "canceled"; }

// "touch FINGER PHASE X Y"
std::optional<InputEvent> parseTouch(const std::vector<std::string>& w, InputEvent e, std::string& error) {
    // Six words: the frame, "touch" itself and its four arguments. The caller has already checked
    // the frame and set it in e.
    if (w.size() != 6) {
        error = "'touch' takes 4 argument(s): finger, phase, x, y";
        return std::nullopt;
    }
    int finger = -1;
    auto [p, ec] = std::from_chars(w[2].data(), w[2].data() + w[2].size(), finger);
    if (ec != std::errc() || p != w[2].data() + w[2].size() || finger < 0 || finger >= kMaxTouchFingers) {
        error = "'" + w[2] + "' is not a finger number (0.." + std::to_string(kMaxTouchFingers - 1) + ")";
        return std::nullopt;
    }
    int phase = -1;
    for (int i = 0; i < 5; ++i)
        if (w[3] == kTouchPhases[i]) phase = i;
    if (phase < 0) {
        error = "'" + w[3] + "' is not a touch phase (began, moved, stationary, ended, canceled)";
        return std::nullopt;
    }
    e.kind = InputEvent::Touch;
    // Finger and phase travel as floats in a and b. Both are small whole numbers, which a float
    // holds exactly, so the writer's cast back to int loses nothing.
    e.a = static_cast<float>(finger);
    e.b = static_cast<float>(phase);
    if (!toFloat(w[4], e.c) || !toFloat(w[5], e.d)) {
        // The test above stops at the first bad coordinate, so w[4] is read again to learn which
        // word to name: if it parses, the bad one is w[5].
        error = "'" + (toFloat(w[4], e.c) ? w[5] : w[4]) + "' is not a number";
        return std::nullopt;
    }
    return e;
}

bool wholeNumber(const std::string& w, std::int64_t& out) {
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && p == w.data() + w.size();
}

// "# frames N" and "# hash FRAME HEX" fill the parse; other comments are left alone. False with `error` set when
// one of these two is malformed or out of range.
bool readRecordedComment(std::string_view line, InputLogParse& out, std::string& error) {
    // Dropping the '#' before the split makes "#frames 120" and "# frames 120" read alike. The
    // line must not be empty; parseInputLog calls this only for one that starts with '#'.
    auto split = splitScriptWords(line.substr(1));
    auto* words = std::get_if<std::vector<std::string>>(&split);
    // A free comment may hold an unclosed quote, so a failed split is no error here.
    if (!words || words->empty()) return true;
    const std::vector<std::string>& w = *words;
    auto frameIn = [&](const std::string& word, std::int64_t& frame) {
        // Frame 0 passes here, while an event line must name frame 1 or later.
        if (!wholeNumber(word, frame) || frame < 0 || frame > kMaxPlayFrames) {
            error = fmt::format("'{}' is not a frame number in 0..{}", word, kMaxPlayFrames);
            return false;
        }
        return true;
    };
    // A comment of other words that happens to start with "frames" or "hash" is left alone.
    if (w[0] == "frames" && w.size() == 2) {
        std::int64_t frames = 0;
        if (!frameIn(w[1], frames)) return false;
        // A later "# frames" line replaces an earlier one, whereas hash lines add up.
        out.frames = frames;
    } else if (w[0] == "hash" && w.size() == 3) {
        std::int64_t frame = 0;
        std::uint64_t hash = 0;
        if (!frameIn(w[1], frame)) return false;
        // The hash is bare hexadecimal: for 0x1f the reading stops at the x and the word is
        // refused, as is a value that needs more than 64 bits.
        auto [p, ec] = std::from_chars(w[2].data(), w[2].data() + w[2].size(), hash, 16);
        if (ec != std::errc() || p != w[2].data() + w[2].size()) {
            error = "'" + w[2] + "' is not a hexadecimal hash";
            return false;
        }
        out.hashes.emplace_back(frame, hash);
    }
    return true;
}

}  // namespace

// Writes the line that parseInputEvent reads back. A plain {} gives a float its shortest text that
// still reads as the same float, so coordinates survive the round trip exactly; 1.0 comes out as
// 1, which gives lines like "120 button 0 1".
std::string formatInputEvent(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::KeyDown: return fmt::format("{} key-down {}", e.frame, quoted(e.name));
        case InputEvent::KeyUp: return fmt::format("{} key-up {}", e.frame, quoted(e.name));
        case InputEvent::Press: return fmt::format("{} press {}", e.frame, quoted(e.name));
        case InputEvent::Tap: return fmt::format("{} tap {} {}", e.frame, e.a, e.b);
        case InputEvent::Drag: return fmt::format("{} drag {} {} {} {}", e.frame, e.a, e.b, e.c, e.d);
        case InputEvent::Stick: return fmt::format("{} stick {} {}", e.frame, e.a, e.b);
        case InputEvent::MouseMove: return fmt::format("{} mouse {} {}", e.frame, e.a, e.b);
        case InputEvent::MouseButton: return fmt::format("{} button {} {}", e.frame, e.a, e.b);
        case InputEvent::Scroll: return fmt::format("{} scroll {}", e.frame, e.a);
        case InputEvent::ScreenSize: return fmt::format("{} screen {} {}", e.frame, e.a, e.b);
        case InputEvent::ScreenDpi: return fmt::format("{} dpi {}", e.frame, e.a);
        case InputEvent::Touch:
            return fmt::format("{} touch {} {} {} {}", e.frame, static_cast<int>(e.a), touchPhaseWord(static_cast<int>(e.b)), e.c, e.d);
        case InputEvent::Call:
            // An empty argument is left out altogether. The reader then leaves the field empty, so
            // the event still compares equal.
            return fmt::format("{} call {} {}{}", e.frame, quoted(e.name), quoted(e.operation),
                               e.argument.empty() ? std::string() : " " + quoted(e.argument));
    }
    return {};
}

std::optional<InputEvent> parseInputEvent(std::string_view line, std::string& error) {
    auto split = splitScriptWords(line);
    if (auto* err = std::get_if<std::string>(&split)) {
        error = *err;
        return std::nullopt;
    }
    const auto& w = std::get<std::vector<std::string>>(split);
    if (w.size() < 2) {
        error = "expected '<frame> <kind> ...'";
        return std::nullopt;
    }
    InputEvent e;
    auto [p, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), e.frame);
    if (ec != std::errc() || p != w[0].data() + w[0].size() || e.frame < 1) {
        error = "'" + w[0] + "' is not a frame number";
        return std::nullopt;
    }
    if (e.frame > kMaxPlayFrames) {
        error = fmt::format("frame {} is beyond the longest play ({} frames)", e.frame, kMaxPlayFrames);
        return std::nullopt;
    }
    struct KindInfo {
        const char* word;
        InputEvent::Kind kind;
        int numbers;  // -1: one name
    };
    static const KindInfo kinds[] = {{"key-down", InputEvent::KeyDown, -1}, {"key-up", InputEvent::KeyUp, -1},
                                     {"press", InputEvent::Press, -1},      {"tap", InputEvent::Tap, 2},
                                     {"drag", InputEvent::Drag, 4},         {"stick", InputEvent::Stick, 2},
                                     {"mouse", InputEvent::MouseMove, 2},   {"button", InputEvent::MouseButton, 2},
                                     {"scroll", InputEvent::Scroll, 1},     {"screen", InputEvent::ScreenSize, 2},
                                     {"dpi", InputEvent::ScreenDpi, 1}};
    // Touch and call mix words with numbers or have an optional part, so they are handled before
    // the table, which knows only one name or a fixed count of numbers.
    if (w[1] == "touch") return parseTouch(w, e, error);
    if (w[1] == "call") {
        if (w.size() != 4 && w.size() != 5) {
            error = "'call' takes a path, Component.Operation and an optional argument";
            return std::nullopt;
        }
        e.kind = InputEvent::Call;
        e.name = w[2];
        e.operation = w[3];
        if (w.size() == 5) e.argument = w[4];
        return e;
    }
    for (const auto& k : kinds) {
        if (w[1] != k.word) continue;
        e.kind = k.kind;
        const std::size_t want = k.numbers < 0 ? 1 : static_cast<std::size_t>(k.numbers);
        // The frame and the kind are the two words not counted: "5 drag 0 0 10 20" has six words
        // and four arguments.
        if (w.size() - 2 != want) {
            error = fmt::format("'{}' takes {} argument(s)", k.word, want);
            return std::nullopt;
        }
        if (k.numbers < 0) {
            e.name = w[2];
            return e;
        }
        // Numbers fill a, b, c and d in the order written, so a table entry can ask for four at
        // most.
        float* slots[] = {&e.a, &e.b, &e.c, &e.d};
        for (std::size_t i = 0; i < want; ++i)
            if (!toFloat(w[2 + i], *slots[i])) {
                error = "'" + w[2 + i] + "' is not a number";
                return std::nullopt;
            }
        return e;
    }
    error = "unknown input kind '" + w[1] + "'";
    return std::nullopt;
}

InputLogParse parseInputLog(std::string_view text, const std::string& name) {
    InputLogParse out;
    int lineNo = 0;
    std::size_t pos = 0;
    std::int64_t lastFrame = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Blank lines are skipped after the line number has moved on, so error messages match the
        // file.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        std::string error;
        // Only a '#' in the first column marks a comment. With a blank before it the line is
        // parsed as an event and fails on its frame number.
        if (line.front() == '#') {
            if (!readRecordedComment(line, out, error)) out.errors.push_back(fmt::format("{}:{}: {}", name, lineNo, error));
            continue;
        }
        auto e = parseInputEvent(line, error);
        if (!e) {
            out.errors.push_back(fmt::format("{}:{}: {}", name, lineNo, error));
            continue;
        }
        // Frames may repeat, since several inputs can share one frame and keep their file order,
        // but may not go back. A refused event leaves lastFrame as it was.
        if (e->frame < lastFrame) {
            out.errors.push_back(fmt::format("{}:{}: frame {} comes after frame {}", name, lineNo, e->frame, lastFrame));
            continue;
        }
        lastFrame = e->frame;
        out.events.push_back(*e);
    }
    // This waits until the end because the "# frames" line may stand anywhere. An input in the
    // last frame is fine: 100 frames allow one at 100 but not at 101.
    if (out.frames && *out.frames < lastFrame)
        out.errors.push_back(fmt::format("{}: the recording lasts {} frames but has an input at frame {}", name,
                                         *out.frames, lastFrame));
    return out;
}

std::int64_t replayLength(const InputLogParse& log) {
    if (log.frames) return *log.frames;
    // The last event has the highest frame because parseInputLog refuses any that goes back.
    return log.events.empty() ? 0 : log.events.back().frame;
}

}  // namespace mg
