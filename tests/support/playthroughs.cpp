/*
 * Finds the play-through scripts in a directory and pairs each with the options in its leading
 * comments.
 */
#include "tests/support/playthroughs.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace mg::test_support {

std::string PlaythroughScript::testName() const {
    std::string n = name();
    // The cast matters: std::isalnum is undefined for negative char values.
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

std::filesystem::path playthroughDirectory() { return std::filesystem::path(MG_SOURCE_DIR) / "content" / "playthroughs"; }

std::string playthroughArgs(const std::filesystem::path& script) {
    std::ifstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        // Drops the 7 characters of "# args:" but keeps the space after it, giving " --level 10".
        if (line.rfind("# args:", 0) == 0) return line.substr(7);
        // Blank lines and other comments are passed over; the first script line ends the search.
        if (!line.empty() && line[0] != '#') break;
    }
    return {};
}

std::vector<PlaythroughScript> bundledPlaythroughs(const std::filesystem::path& directory) {
    std::vector<PlaythroughScript> out;
    if (std::filesystem::exists(directory))
        for (const auto& e : std::filesystem::directory_iterator(directory))
            if (e.path().extension() == ".play") out.push_back({e.path(), playthroughArgs(e.path())});
    // Directory iteration has no specified order.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.file.filename() < b.file.filename(); });
    return out;
}

}  // namespace mg::test_support
