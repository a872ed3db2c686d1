#pragma once
// The bundled play-through scripts (content/playthroughs/*.play), as the tests that play them all find them: in
// name order, each with the runner options its first lines give ("# args: --level 10").
#include <filesystem>
#include <string>
#include <vector>

namespace mg::test_support {

struct PlaythroughScript {
    std::filesystem::path file;
    std::string args;  // the options of its "# args:" line, "" when it has none
    std::string name() const { return file.stem().string(); }
    // The name as a test name: letters and digits, everything else "_".
    std::string testName() const;
};

std::filesystem::path playthroughDirectory();
// Every script of the directory, sorted by file name.
std::vector<PlaythroughScript> bundledPlaythroughs(const std::filesystem::path& directory = playthroughDirectory());
// The "# args:" options of a script: read from its leading comment lines, "" when none gives them.
std::string playthroughArgs(const std::filesystem::path& script);

}  // namespace mg::test_support
