// Any text given as a play-through script parses into steps or into errors naming lines, never a crash. The same
// text read as an input recording (--replay) parses into events or errors, and every event it yields is written
// and read back as the same event, so a recording replays what was played. Whatever is accepted stays within the
// runner's limits: no wait or until longer than a day, no replay longer than the longest play.
#include "app/runner/input_log.h"
#include "app/runner/play_script.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto result = mg::parsePlayScript(text, "fuzz.play");
    if (result.script && !result.errors.empty()) __builtin_trap();
    if (!result.script && result.errors.empty()) __builtin_trap();
    if (result.script) {
        for (const mg::ScriptLine& line : result.script->lines) {
            if (const auto* wait = std::get_if<mg::ScriptWait>(&line.step)) {
                if (wait->frames < 0 || wait->frames > mg::kMaxPlayFrames || !(wait->seconds >= 0 && wait->seconds <= 86400))
                    __builtin_trap();
            } else if (const auto* expect = std::get_if<mg::ScriptExpect>(&line.step)) {
                if (expect->until && !(expect->limitSeconds >= 0 && expect->limitSeconds <= 86400)) __builtin_trap();
            }
        }
    }

    auto log = mg::parseInputLog(text, "fuzz.rec");
    if (log.errors.empty()) {
        const std::int64_t length = mg::replayLength(log);
        if (length < 0 || length > mg::kMaxPlayFrames) __builtin_trap();
        for (const mg::InputEvent& event : log.events)
            if (event.frame < 1 || event.frame > length) __builtin_trap();
    }
    for (const mg::InputEvent& event : log.events) {
        std::string error;
        const std::string line = mg::formatInputEvent(event);
        auto again = mg::parseInputEvent(line, error);
        if (!again || !(*again == event)) __builtin_trap();
    }
    return 0;
}
