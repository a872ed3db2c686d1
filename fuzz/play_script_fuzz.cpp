// Any text given as a play-through script parses into steps or into errors naming lines, never a crash.
#include "app/runner/play_script.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto result = mg::parsePlayScript(text, "fuzz.play");
    if (result.script && !result.errors.empty()) __builtin_trap();
    if (!result.script && result.errors.empty()) __builtin_trap();
    return 0;
}
