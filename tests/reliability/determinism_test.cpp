// The game is deterministic: every bundled play-through, played twice from a first run, ends in the same world
// hash, and its recorded inputs replayed into a fresh game reach the same hash (and the same hash every second on
// the way). The play-throughs are read from the content folder when the test runs, so a new one is covered at once.
#include "reliability_support.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    const fs::path dir = reliability::contentDirectory() / "playthroughs";
    if (fs::exists(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".play") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The runner's options a script asks for on a first comment line "# args: --level 1".
std::string argsOf(const fs::path& script) {
    std::ifstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("# args:", 0) == 0) return line.substr(7);
        if (!line.empty() && line[0] != '#') break;
    }
    return {};
}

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

TEST(Determinism, EveryBundledPlaythroughEndsInTheSameHashTwiceAndOnReplay) {
    const std::vector<fs::path> scripts = bundledPlaythroughs();
    ASSERT_FALSE(scripts.empty()) << "no play-through in content/playthroughs: nothing was checked";
    int checked = 0;
    for (const fs::path& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        ScratchDirectory dir("determinism");
        const std::string args = argsOf(script);
        const fs::path recording = dir.path() / "first.rec";
        const Play first = play(dir.path() / "first", args, "--script " + script.string() + " --record " + recording.string());
        const Play second = play(dir.path() / "second", args, "--script " + script.string());
        ASSERT_EQ(first.run.status, 0) << first.run.err;
        ASSERT_EQ(second.run.status, 0) << second.run.err;
        ASSERT_FALSE(first.summary.empty()) << first.run.out;
        EXPECT_EQ(first.summary, second.summary) << "two plays of the same script diverged";

        const Play replayed = play(dir.path() / "replay", args, "--replay " + recording.string());
        EXPECT_EQ(replayed.run.status, 0) << replayed.run.err;
        EXPECT_EQ(replayed.summary, first.summary) << "the recorded play replayed to another end";
        ++checked;
        std::cout << script.filename().string() << ": " << first.summary << "\n";
    }
    RecordProperty("playthroughs", checked);
}

// The check above must be able to fail: a recording whose inputs are changed replays to another hash, and the
// runner says at which frame it diverged.
TEST(Determinism, AChangedRecordingIsCaughtAsADivergence) {
    const std::vector<fs::path> scripts = bundledPlaythroughs();
    ASSERT_FALSE(scripts.empty());
    ScratchDirectory dir("divergence");
    const fs::path& script = scripts.front();
    const std::string args = argsOf(script);
    const fs::path recording = dir.path() / "play.rec";
    const Play first = play(dir.path() / "first", args, "--script " + script.string() + " --record " + recording.string());
    ASSERT_EQ(first.run.status, 0) << first.run.err;
    // Drop the recorded inputs, keep the recorded hashes: the replay now plays a player who did nothing.
    std::ifstream in(recording);
    std::string line, kept;
    std::size_t dropped = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') kept += line + "\n";
        else ++dropped;
    }
    ASSERT_GT(dropped, 0u) << "the play-through gave no input: the check would prove nothing";
    const fs::path changed = dir.path() / "changed.rec";
    std::ofstream(changed) << kept;
    const Play replayed = play(dir.path() / "replay", args, "--replay " + changed.string());
    EXPECT_EQ(replayed.run.status, 1) << replayed.run.out << replayed.run.err;
    EXPECT_NE(replayed.run.err.find("replay diverged: the world differs at frame"), std::string::npos) << replayed.run.err;
}

}  // namespace
}  // namespace mg
