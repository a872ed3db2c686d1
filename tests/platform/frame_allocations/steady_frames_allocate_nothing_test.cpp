// Every level in content/levels, played headless and left running, allocates nothing per frame once it has
// settled: started on its gameplay scene, and started as `mission-game --headless --quiet --level N` starts it
// (through the loading screen) and stepped by the same loop, then played on aloud as `mission-game --headless
// --level N` plays it, with the play observer printing after every frame (a frame that prints may allocate).
// Allocations are counted by this program's own operator new (allocation_counter.h); the call stacks of those
// in a frame that may not allocate are written to stderr.
#include "allocation_counter.h"
#include "app/runner/game_session.h"
#include "app/runner/play_observer.h"
#include "platform/core/app_quit.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

using namespace mg;
using mg::test::heapAllocations;

namespace {

// The level numbers of the content's level files (level_NN.json), so that levels added later are covered too.
std::vector<int> contentLevels() {
    std::vector<int> levels;
    const std::regex file(R"(level_(\d+)\.json)");
    for (const auto& entry : std::filesystem::directory_iterator(std::string(MG_SOURCE_DIR) + "/content/levels")) {
        std::smatch m;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, m, file)) levels.push_back(std::stoi(m[1].str()));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

enum class Start { GameplayScene, AsTheRunnerStartsIt };

struct Play {
    int level = 0;
    Start start = Start::GameplayScene;
};

std::vector<Play> everyPlay() {
    std::vector<Play> plays;
    for (int level : contentLevels())
        for (Start start : {Start::GameplayScene, Start::AsTheRunnerStartsIt}) plays.push_back({level, start});
    return plays;
}

std::unique_ptr<GameSession> playLevel(const Play& play, const std::filesystem::path& data) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    SessionOptions options;
    options.contentDir = std::string(MG_SOURCE_DIR) + "/content";
    options.dataDir = data;
    options.levelForThisPlay = play.level;
    options.echoLogProblems = false;
    if (play.start == Start::GameplayScene) {
        options.firstScene = "1";
    } else {
        // What the runner does for `--level N`: the loading screen first, the ad provider ready.
        options.firstScene = "Loading";
        options.initializeAds = true;
    }
    std::string error;
    auto session = GameSession::create(options, error);
    EXPECT_TRUE(session) << error;
    return session;
}

// Frames that load a scene, create an object, start a timed routine (its frame lives on the heap) or write a log
// line may allocate; any other frame may not.
struct FrameCounts {
    long allocatingFrames = 0;
    long allocations = 0;
    long excusedFrames = 0;
};

// Steps frames as the runner's headless loop does (it stops when the game asks to quit). `printedLines` counts
// the lines of the play observer, when one is attached.
FrameCounts countFrames(GameSession& session, int frames, const long& printedLines) {
    FrameCounts counts;
    World& world = session.world();
    for (int i = 0; i < frames && !quitRequested(world); ++i) {
        const std::size_t objects = world.objectCount();
        const std::uint64_t scene = world.sceneSerial();
        const std::size_t logLines = world.log().lines().size();
        const std::size_t routines = world.scheduler().runningRoutines();
        const long printedBefore = printedLines;
        const long before = heapAllocations();
        mg::test::startAllocationTrace();
        session.stepFrame();
        mg::test::stopAllocationTrace();
        const long made = heapAllocations() - before;
        if (made == 0) continue;
        if (world.objectCount() != objects || world.sceneSerial() != scene || world.log().lines().size() != logLines ||
            world.scheduler().runningRoutines() > routines || printedLines != printedBefore) {
            ++counts.excusedFrames;
            continue;
        }
        ++counts.allocatingFrames;
        counts.allocations += made;
        std::fprintf(stderr, "frame %lld allocated %ld times:\n", static_cast<long long>(world.frameCount()), made);
        mg::test::writeAllocationTrace(stderr);
    }
    return counts;
}

std::string playName(const ::testing::TestParamInfo<Play>& info) {
    return "Level" + std::to_string(info.param.level) +
           (info.param.start == Start::GameplayScene ? "FromItsScene" : "AsTheRunnerStartsIt");
}

class SteadyFrames : public ::testing::TestWithParam<Play> {};

TEST_P(SteadyFrames, ASettledLevelAllocatesNothingPerFrame) {
    const Play play = GetParam();
    const test_support::ScratchDirectory data("frame-alloc-" + playName({play, 0}));
    auto session = playLevel(play, data.path());
    ASSERT_TRUE(session);
    for (int i = 0; i < 600; ++i) session->stepFrame();  // the level's start: scene load, intro, first spawns
    ASSERT_EQ(session->world().activeSceneName(), "1");
    ASSERT_GT(session->world().objectCount(), 100u);
    long printedLines = 0;
    const FrameCounts quiet = countFrames(*session, 600, printedLines);
    EXPECT_FALSE(quitRequested(session->world()));
    EXPECT_EQ(quiet.allocatingFrames, 0) << quiet.allocations << " allocations in " << quiet.allocatingFrames
                                         << " of 600 frames (" << quiet.excusedFrames << " frames excused)";
    std::optional<PlayObserver> observer;
    if (play.start == Start::AsTheRunnerStartsIt) {
        // As mission-game attaches it without --quiet; the lines are made and counted, not written out.
        observer.emplace(*session, [&printedLines](const std::string&) { ++printedLines; });
        session->onFrame([&] { observer->afterFrame(); });
        observer->afterFrame();
        EXPECT_GT(printedLines, 0) << "the observer prints the screen it finds";
        const FrameCounts aloud = countFrames(*session, 600, printedLines);
        EXPECT_EQ(aloud.allocatingFrames, 0) << "with the play observer: " << aloud.allocations << " allocations in "
                                             << aloud.allocatingFrames << " of 600 frames (" << aloud.excusedFrames
                                             << " frames excused)";
    }
    observer.reset();
    session.reset();
}

TEST(ContentLevels, TheLevelFilesAreFound) { EXPECT_GE(contentLevels().size(), 7u); }

INSTANTIATE_TEST_SUITE_P(ContentLevels, SteadyFrames, ::testing::ValuesIn(everyPlay()), playName);

}  // namespace
