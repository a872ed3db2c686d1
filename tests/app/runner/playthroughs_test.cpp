// Every bundled play-through script wins or loses its level as it says, from a first run. A script may give the
// runner's options on a first line "# args: --level 10".
#include "tests/support/playthroughs.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The bare file name is the test parameter: the test joins it to the directory again, and nameOf
// makes a test name of it.
std::vector<std::string> playthroughs() {
    std::vector<std::string> out;
    for (const auto& script : mg::test_support::bundledPlaythroughs()) out.push_back(script.file.filename().string());
    return out;
}

class Playthrough : public ::testing::TestWithParam<std::string> {};

TEST_P(Playthrough, PlaysToItsEnd) {
    const fs::path script = mg::test_support::playthroughDirectory() / GetParam();
    const mg::test_support::ScratchDirectory scratch("playthrough-" + script.stem().string());
    const fs::path& data = scratch.path();
    const fs::path log = data / "out.txt";
    // The save directory is fresh for each script, while the navmesh cache in the build directory
    // is shared by all of them. The order of the redirections matters: stdout goes to the log
    // first, then stderr follows it there, so a failure prints both.
    const std::string cmd = std::string(MG_BINARY_DIR) + "/app/mission-game/mission-game --headless --quiet --data-dir " +
                            data.string() + " --navmesh-cache " + std::string(MG_BINARY_DIR) + "/navmesh-cache " + mg::test_support::playthroughArgs(script) + " --script " + script.string() + " >" + log.string() + " 2>&1";
    const int raw = std::system(cmd.c_str());
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    // std::system gives a wait status, not an exit code: a game ending with 1 comes back as 256 on
    // Linux, so it is unpacked first.
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << GetParam() << ":\n" << text.str();
}

std::string nameOf(const ::testing::TestParamInfo<std::string>& info) {
    return mg::test_support::PlaythroughScript{info.param, {}}.testName();
}

INSTANTIATE_TEST_SUITE_P(Bundled, Playthrough, ::testing::ValuesIn(playthroughs()), nameOf);
// An empty list of scripts would otherwise make GoogleTest add a failing test of its own.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Playthrough);

}  // namespace
