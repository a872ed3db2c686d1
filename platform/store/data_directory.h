#pragma once
// Where the game keeps its data on this machine.
#include <filesystem>
#include <string>

namespace mg {

// The environment values that decide the data directory; an empty string means unset.
struct DataDirectoryEnvironment {
    std::string mgDataDir;    // MG_DATA_DIR
    std::string xdgDataHome;  // XDG_DATA_HOME
    std::string home;         // HOME
};

// $MG_DATA_DIR if set, else $XDG_DATA_HOME/mission-game, else $HOME/.local/share/mission-game, else the relative
// directory "mission-game". A relative XDG_DATA_HOME counts as unset, as the XDG base-directory rules say.
std::filesystem::path dataDirectoryFor(const DataDirectoryEnvironment& env);

// dataDirectoryFor() of this process's environment. The directory is not created here: SettingsStore::open
// creates the directory of the file it opens.
std::filesystem::path defaultDataDirectory();

// <dataDirectory>/settings.db
std::filesystem::path defaultStorePath(const std::filesystem::path& dataDirectory);

}  // namespace mg
