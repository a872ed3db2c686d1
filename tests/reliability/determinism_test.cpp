// The game is deterministic: every bundled play-through, played twice from a first run, ends in the same world
// hash, and its recorded inputs replayed into a fresh game reach the same hash (and the same hash every second on
// the way). One test per file of content/playthroughs, so the suite spreads them over the cores.
#include "reliability_support.h"
#include "tests/support/playthroughs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace mg {
namespace {

namespace fs = std::filesystem;
using reliability::CommandRun;
using reliability::ScratchDirectory;

std::vector<fs::path> bundledPlaythroughs() {
    std::vector<fs::path> out;
    for (const auto& script : test_support::bundledPlaythroughs()) out.push_back(script.file);
    return out;
}

std::string argsOf(const fs::path& script) { return test_support::playthroughArgs(script); }

// The runner's last line: "frames N  scene "X"  hash H".
std::string summaryLine(const std::string& out) {
    const auto at = out.rfind("frames ");
    if (at == std::string::npos) return {};
    const auto end = out.find('\n', at);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

struct Play {
    CommandRun run;
    std::string summary;
};

// One play into a fresh data directory; `mode` is "--script FILE [--record FILE]" or "--replay FILE".
Play play(const fs::path& dir, const std::string& args, const std::string& mode) {
    fs::create_directories(dir / "data");
    const std::string command = reliability::gameExecutable() + " --headless --quiet --content-dir " +
                                reliability::contentDirectory().string() + " --data-dir " + (dir / "data").string() +
                                " " + args + " " + mode;
    Play p;
    p.run = reliability::runCommand(command, dir);
    p.summary = summaryLine(p.run.out);
    return p;
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build plays each script once: the replay, which checks the recorded hash of every second of play,
// is the second run. The unoptimised instrumented game is slow, and what it is there to find shows in one play.
constexpr bool kSecondScriptRun = false;
#else
constexpr bool kSecondScriptRun = true;
#endif

class DeterministicPlaythrough : public ::testing::TestWithParam<fs::path> {};

TEST_P(DeterministicPlaythrough, EndsInTheSameHashTwiceAndOnReplay) {
    const fs::path& script = GetParam();
    ScratchDirectory dir("determinism");
    const std::string args = argsOf(script);
    const fs::path recording = dir.path() / "first.rec";
    const Play first = play(dir.path() / "first", args, "--script " + script.string() + " --record " + recording.string());
    // A play that ran to its end or to a failed expectation (status 1: the play-through tests report that) still
    // ends in a state to compare; a refused start or a crash does not.
    ASSERT_TRUE(first.run.status == 0 || first.run.status == 1) << first.run.err;
    ASSERT_FALSE(first.summary.empty()) << first.run.out;
    std::cout << script.filename().string() << ": " << first.summary << "\n";
    if (kSecondScriptRun) {
        const Play second = play(dir.path() / "second", args, "--script " + script.string());
        EXPECT_EQ(second.run.status, first.run.status) << second.run.err;
        EXPECT_EQ(first.summary, second.summary) << "two plays of the same script diverged";
    }
    const Play replayed = play(dir.path() / "replay", args, "--replay " + recording.string());
    EXPECT_EQ(replayed.run.status, 0) << replayed.run.err;
    EXPECT_EQ(replayed.summary, first.summary) << "the recorded play replayed to another end";
}

std::string nameOf(const ::testing::TestParamInfo<fs::path>& info) {
    return test_support::PlaythroughScript{info.param, {}}.testName();
}

INSTANTIATE_TEST_SUITE_P(Bundled, DeterministicPlaythrough, ::testing::ValuesIn(bundledPlaythroughs()), nameOf);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DeterministicPlaythrough);

// The check above must be able to fail: a recording whose inputs are dropped replays to another hash, and the
// runner says at which frame it diverged.
TEST(Determinism, AChangedRecordingIsCaughtAsADivergence) {
    ScratchDirectory dir("divergence");
    const fs::path script = dir.path() / "menu.play";
    std::ofstream(script) << "until scene Menu 5s\nwait 10 frames\npress MenuCanvas/PlayButton\nuntil scene levelselecion 2s\nwait 2s\n";
    const fs::path recording = dir.path() / "play.rec";
    const Play first = play(dir.path() / "first", "", "--script " + script.string() + " --record " + recording.string());
    ASSERT_EQ(first.run.status, 0) << first.run.err;
    std::ifstream in(recording);
    std::string line, kept;
    std::size_t dropped = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') kept += line + "\n";
        else ++dropped;
    }
    ASSERT_GT(dropped, 0u) << "the play gave no input: the check would prove nothing";
    const fs::path changed = dir.path() / "changed.rec";
    std::ofstream(changed) << kept;
    const Play replayed = play(dir.path() / "replay", "", "--replay " + changed.string());
    EXPECT_EQ(replayed.run.status, 1) << replayed.run.out << replayed.run.err;
    EXPECT_NE(replayed.run.err.find("replay diverged: the world differs at frame"), std::string::npos) << replayed.run.err;
}

}  // namespace
}  // namespace mg
