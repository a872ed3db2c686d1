// The headless runner as a player and a bug reporter use it: scripts against the bundled content, recording and
// replaying, and clear failures that leave the saved progress alone.
#include "app/runner/game_session.h"
#include "app/runner/script_player.h"
#include "platform/scene/world_hash.h"
#include "platform/store/settings_store.h"
#include "tests/support/game_process.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace mg;
namespace fs = std::filesystem;

namespace {

class TempDir : public test_support::ScratchDirectory {
public:
    TempDir() : ScratchDirectory("runner-test") {}
};

using test_support::contentDir;
using test_support::GameRun;
using test_support::runGame;

void write(const fs::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

// Searches from the back, so an earlier "frames " in the log is passed over, and returns
// everything from there to the end. Without a match it returns an empty string, which a caller
// comparing two runs must rule out.
std::string finalLine(const std::string& out) {
    const auto at = out.rfind("frames ");
    return at == std::string::npos ? "" : out.substr(at);
}

TEST(Runner, SplashOpensTheMenuAndTheLogSaysWhatThePlayerSees) {
    TempDir dir;
    fs::create_directories(dir.path() / "data");
    write(dir.path() / "menu.play", "until scene Menu 5s\nexpect text MenuCanvas/Title \"Mission Life\"\n");
    GameRun r = runGame("--data-dir " + (dir.path() / "data").string() + " --script " + (dir.path() / "menu.play").string(), dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("scene \"Splash\""), std::string::npos);
    EXPECT_NE(r.out.find("scene \"Menu\""), std::string::npos);
    EXPECT_NE(r.out.find("text MenuCanvas/Title: \"Mission Life\""), std::string::npos) << r.out;
}

TEST(Runner, AFailedExpectationNamesTheScriptLine) {
    TempDir dir;
    write(dir.path() / "wrong.play", "wait 1s\nuntil scene Menu 5s\nexpect text MenuCanvas/Title \"Another Game\"\n");
    GameRun r = runGame("--data-dir " + dir.path().string() + " --script " + (dir.path() / "wrong.play").string(), dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("wrong.play:3: expected the text of MenuCanvas/Title to be \"Another Game\", but it is \"Mission Life\""),
              std::string::npos)
        << r.err;
}

// One row of the table below. The status stands last with a default of 2, so a row can leave it
// out.
struct BadStart {
    const char* name;
    const char* script;  // empty: none
    const char* args;
    const char* message;
    int status = 2;  // refused before playing; 1 when the play stopped at the bad line
};

class RunnerRefuses : public ::testing::TestWithParam<BadStart> {};

// Writes known progress, starts the runner badly in its own process, then opens the store again to
// see that both values survived. The name goes into the messages because GoogleTest numbers these
// cases instead of naming them.
TEST_P(RunnerRefuses, WithAClearMessageAndTheProgressUntouched) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    {
        // The inner block destroys the store before the runner opens the same file.
        auto opened = SettingsStore::open(data / "settings.db");
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->setInt("openlevel", 2);
        opened.store->setInt("MoneyAmount", 100);
        ASSERT_TRUE(opened.store->save().ok);
    }
    const auto before = fs::file_size(data / "settings.db");
    // Files a bad start may name: an empty one, and recordings that would play without end.
    write(dir.path() / "empty.rec", "");
    write(dir.path() / "empty.play", "");
    write(dir.path() / "comments.play", "# a script of comments only\n\n");
    // This is the largest signed 64-bit number, so it can still be read as a frame number and has
    // to be refused for its size.
    write(dir.path() / "far.rec", "9223372036854775807 key-down escape\n");
    write(dir.path() / "long.rec", "# frames 99999999999\n");
    // Both numbers are within the limit by themselves; they only contradict each other, with an
    // input 30 frames after the end.
    write(dir.path() / "short.rec", "90 key-down escape\n# frames 60\n");
    std::string args = "--data-dir " + data.string() + " " + GetParam().args;
    // Puts the scratch path in place of each 5-character "{dir}". The search starts from the front
    // again after each one and ends because the path itself does not contain the mark.
    for (std::size_t at = args.find("{dir}"); at != std::string::npos; at = args.find("{dir}"))
        args.replace(at, 5, dir.path().string());
    if (*GetParam().script) {
        write(dir.path() / "bad.play", GetParam().script);
        args += " --script " + (dir.path() / "bad.play").string();
    }
    GameRun r = runGame(args, dir);
    EXPECT_EQ(r.status, GetParam().status) << GetParam().name;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << GetParam().name << ": " << r.err;
    auto reopened = SettingsStore::open(data / "settings.db");
    ASSERT_TRUE(reopened.store) << reopened.error;
    EXPECT_EQ(reopened.store->getInt("openlevel"), 2) << GetParam().name;
    EXPECT_EQ(reopened.store->getInt("MoneyAmount"), 100) << GetParam().name;
    // The save began without "key", which a play started at a level sets for itself; a refused
    // --level 999 must not leave it behind.
    EXPECT_FALSE(reopened.store->hasKey("key")) << GetParam().name;
    (void)before;
}

// Some rows sit just outside a limit and others far beyond it: 0 and -1 miss the range from 1,
// while 99999999999999999999 does not fit in 64 bits and must still get the range message instead
// of wrapping to an accepted number. Likewise 100000000s is over the 86400s of a day, and 1e300s
// is too large for any built-in integer.
INSTANTIATE_TEST_SUITE_P(
    Table, RunnerRefuses,
    ::testing::Values(BadStart{"malformed script", "wait soon\n", "", "bad.play:1: 'soon' is not a duration"},
                      BadStart{"object that does not exist", "until scene Menu 5s\npress MenuCanvas/NoSuchButton\n", "",
                               "bad.play:2: there is no object MenuCanvas/NoSuchButton", 2},
                      BadStart{"unknown level", "", "--level 999", "there is no level 999"},
                      BadStart{"level zero", "", "--level 0", "there is no level 0"},
                      BadStart{"a directory as the script", "", "--script {dir}", "it is a directory, not a file"},
                      BadStart{"a directory as the recording", "", "--replay {dir}", "it is a directory, not a file"},
                      BadStart{"a missing recording", "", "--replay {dir}/none.rec", "none.rec: it does not exist"},
                      BadStart{"a device as the script", "", "--script /dev/null", "it is not a regular file"},
                      BadStart{"an empty script", "", "--script {dir}/empty.play", "has nothing to play"},
                      BadStart{"a script of comments only", "", "--script {dir}/comments.play", "has nothing to play"},
                      BadStart{"an empty recording", "", "--replay {dir}/empty.rec", "has nothing to replay"},
                      BadStart{"a frame beyond any play", "", "--replay {dir}/far.rec",
                               "far.rec:1: frame 9223372036854775807 is beyond the longest play (10000000 frames)"},
                      BadStart{"a recording lasting for ever", "", "--replay {dir}/long.rec",
                               "long.rec:1: '99999999999' is not a frame number in 0..10000000"},
                      BadStart{"an input after the recording's end", "", "--replay {dir}/short.rec",
                               "the recording lasts 60 frames but has an input at frame 90"},
                      BadStart{"no frames", "", "--frames 0", "--frames: Value 0 not in range 1 to 10000000"},
                      BadStart{"negative frames", "", "--frames -1", "--frames: Value -1 not in range 1 to 10000000"},
                      BadStart{"frames beyond any play", "", "--frames 99999999999999999999",
                               "--frames: Value 99999999999999999999 not in range 1 to 10000000"},
                      BadStart{"an until without end", "until scene Menu 100000000s\n", "",
                               "bad.play:1: '100000000s' is longer than the longest wait (86400s, a day)"},
                      BadStart{"an until of 1e300 seconds", "until scene Menu 1e300s\n", "",
                               "bad.play:1: '1e300s' is longer than the longest wait"}));

// No --level is given, so the level and the coins come from the script alone. Setting the coins
// after the start and checking them once the popup is active shows that loading the level did not
// lose them.
TEST(Runner, AScriptStartsItsOwnLevelWithTheSettingsItGives) {
    TempDir dir;
    write(dir.path() / "own.play",
          "# level 2 with coins to spend, started by the script itself\nstart level 2\nset setting MoneyAmount 250\n"
          "until scene 1 5s\nuntil active Level02/PopCanvas/StartOK 15s\nexpect setting MoneyAmount 250\n"
          "press Level02/PopCanvas/StartOK\nexpect active Level02/HUD\n");
    GameRun r = runGame("--data-dir " + dir.path().string() + " --script " + (dir.path() / "own.play").string(), dir);
    EXPECT_EQ(r.status, 0) << r.err;
    // The search for the HUD begins at the press, so a HUD shown earlier in the log would not
    // satisfy it.
    const auto press = r.out.find("input press Level02/PopCanvas/StartOK");
    ASSERT_NE(press, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("shown Level02/HUD", press), std::string::npos) << "what the press caused comes after it:\n" << r.out;
}

// The two scripts differ in what their last line names. PlayButton exists but is active, so the
// expectation is merely false and gives 1; NoSuchPanel is not in the scene at all, which gives 2
// even though it also stands in an expect line.
TEST(Runner, ExitStatusOneForAFailedExpectationTwoForWhatIsNotThere) {
    TempDir dir;
    write(dir.path() / "missing.play", "until scene Menu 5s\nexpect active MenuCanvas/NoSuchPanel\n");
    write(dir.path() / "wrong.play", "until scene Menu 5s\nexpect inactive MenuCanvas/PlayButton\n");
    GameRun missing = runGame("--data-dir " + dir.path().string() + " --script " + (dir.path() / "missing.play").string(), dir);
    EXPECT_EQ(missing.status, 2) << missing.err;
    EXPECT_NE(missing.err.find("missing.play:2: expected MenuCanvas/NoSuchPanel to be active, but there is no object MenuCanvas/NoSuchPanel"),
              std::string::npos)
        << missing.err;
    GameRun wrong = runGame("--data-dir " + dir.path().string() + " --script " + (dir.path() / "wrong.play").string(), dir);
    EXPECT_EQ(wrong.status, 1) << wrong.err;
}

// The script mixes a key, a tap and waits in both frames and seconds, so the recording has to keep
// inputs at their exact frames. Each run has its own data directory, which keeps settings written
// by the first from changing the start of the second.
TEST(Runner, ARecordedPlayReplaysToTheSameHash) {
    TempDir dir;
    write(dir.path() / "play.play", "until scene Menu 5s\nkey press escape\nwait 30 frames\ntap 960 540\nwait 1s\n");
    fs::create_directories(dir.path() / "a");
    fs::create_directories(dir.path() / "b");
    GameRun recorded = runGame("--data-dir " + (dir.path() / "a").string() + " --script " + (dir.path() / "play.play").string() +
                               " --record " + (dir.path() / "play.rec").string(),
                           dir);
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    GameRun replayed = runGame("--data-dir " + (dir.path() / "b").string() + " --replay " + (dir.path() / "play.rec").string(), dir);
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    // Two runs without a final line would compare equal as empty strings.
    EXPECT_FALSE(finalLine(recorded.out).empty());
    EXPECT_EQ(finalLine(recorded.out), finalLine(replayed.out));
}

TEST(Runner, AReplayThatDivergesSaysAtWhichFrame) {
    TempDir dir;
    fs::create_directories(dir.path() / "b");
    // The hash for frame 60 is made up, so the check there must fail. The recording goes on to
    // frame 120, which shows that the report names the checked frame and not the last one.
    write(dir.path() / "fake.rec", "# mission-game input recording\n10 key-down escape\n# hash 60 0123456789abcdef\n# frames 120\n");
    GameRun r = runGame("--data-dir " + (dir.path() / "b").string() + " --replay " + (dir.path() / "fake.rec").string(), dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("replay diverged: the world differs at frame 60"), std::string::npos) << r.err;
}

TEST(Runner, SameSeedSameScriptSameHashInProcess) {
    // ASSERT macros return void and cannot be used in a lambda that returns a hash, so a failed
    // start is noted with EXPECT and 0 is returned. Two failures would give equal zeros, but the
    // test has already failed by then.
    auto play = [](const fs::path& data) {
        std::string error;
        SessionOptions options;
        // Only the two directories are set and everything else keeps its default, so the plays
        // differ in nothing but where they save.
        options.contentDir = contentDir();
        options.dataDir = data;
        auto session = GameSession::create(options, error);
        EXPECT_TRUE(session) << error;
        if (!session) return std::uint64_t{0};
        auto parsed = parsePlayScript("until scene Menu 5s\nwait 2s\n", "p.play");
        ScriptPlayer player(*session);
        EXPECT_TRUE(player.play(*parsed.script).ok);
        return worldHash(session->world());
    };
    TempDir a, b;
    EXPECT_EQ(play(a.path()), play(b.path()));
}

}  // namespace

namespace {

// The popup is waited for before its button is pressed, and the quit that follows ends the script
// early with status 0 although a wait is still to come.
TEST(Runner, TheExitPopupsYesEndsThePlay) {
    TempDir dir;
    write(dir.path() / "quit.play",
          "until scene Menu 5s\npress MenuCanvas/ExitButton\nuntil active ExitCanvas/ExitPopup 2s\npress ExitCanvas/ExitPopup/YesButton\n"
          "wait 10s\n");
    GameRun r = runGame("--data-dir " + dir.path().string() + " --script " + (dir.path() / "quit.play").string(), dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("the game quit"), std::string::npos) << r.out;
    // The ten seconds after the quit were not played.
    const auto at = r.out.find("frames ");
    ASSERT_NE(at, std::string::npos);
    // "frames " is 7 characters long, so the number starts at at + 7, and stol stops at the first
    // character that is not a digit.
    EXPECT_LT(std::stol(r.out.substr(at + 7)), 400);
}

}  // namespace
