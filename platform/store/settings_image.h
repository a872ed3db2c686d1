#pragma once
// Reading a settings database from bytes in memory, for tools and fuzzing.
#include "platform/store/stored_value.h"

#include <optional>
#include <string>
#include <string_view>

namespace mg {

struct SettingsLoadResult {
    std::optional<SettingsMap> values;  // set on success
    std::string error;
};

// Checks and reads the bytes of a settings file exactly as SettingsStore::open checks and reads the file (empty
// bytes read as an empty store). Nothing is written anywhere.
SettingsLoadResult loadSettingsImage(std::string_view bytes);

}  // namespace mg
