// Any bytes given as a settings database either load or are refused with an error, never a crash.
#include "platform/store/settings_image.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto result = mg::loadSettingsImage(bytes);
    (void)result;
    return 0;
}
