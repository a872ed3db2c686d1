/*
 * Chooses the data directory from environment values, taking the first usable one. The choice
 * depends only on its argument, so it can be tried with made-up values; defaultDataDirectory
 * supplies the real ones.
 */
#include "platform/store/data_directory.h"

#include <cstdlib>

namespace mg {
namespace {

constexpr const char* kAppDirectory = "mission-game";

std::string environmentValue(const char* name) {
    // getenv returns null for an unset variable, which must not reach the std::string constructor.
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::filesystem::path dataDirectoryFor(const DataDirectoryEnvironment& env) {
    if (!env.mgDataDir.empty()) {
        return env.mgDataDir;
    }
    // With XDG_DATA_HOME "data" and HOME "/home/u", this is skipped and the result is
    // /home/u/.local/share/mission-game.
    if (!env.xdgDataHome.empty() && std::filesystem::path(env.xdgDataHome).is_absolute()) {
        return std::filesystem::path(env.xdgDataHome) / kAppDirectory;
    }
    if (!env.home.empty()) {
        return std::filesystem::path(env.home) / ".local" / "share" / kAppDirectory;
    }
    return kAppDirectory;
}

std::filesystem::path defaultDataDirectory() {
    return dataDirectoryFor(DataDirectoryEnvironment{environmentValue("MG_DATA_DIR"),
                                                     environmentValue("XDG_DATA_HOME"), environmentValue("HOME")});
}

std::filesystem::path defaultStorePath(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "settings.db";
}

}  // namespace mg
