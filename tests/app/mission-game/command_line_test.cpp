// The game's command line as a Linux user expects it: --version, usage mistakes as one line and status 2,
// output files checked before anything is played, and a window asked for where none can be shown.
#include "tests/support/scratch_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// The exit code and the two streams of one run. The streams stay apart because the tests check
// which one a message went to. A status of -1 means the game did not exit by itself, for instance
// because a signal ended it.
struct GameRun {
    int status = -1;
    std::string out, err;
};

// GoogleTest builds a new fixture object for each test, so no test reads the settings or output
// files of another through this object.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir / "data"); }

    // `env` goes before the program (e.g. "env -u DISPLAY").
    GameRun run(const std::string& args, const std::string& env = "") const {
        const fs::path out = dir / "out.txt", err = dir / "err.txt";
        // The shell splits this line, and nothing in it is quoted, so a path or argument with a
        // space would fall apart into two words.
        const std::string cmd = env + " " + std::string(MG_BINARY_DIR) + "/app/mission-game/mission-game --content-dir " +
                                std::string(MG_SOURCE_DIR) + "/content --data-dir " + (dir / "data").string() + " " + args + " >" +
                                out.string() + " 2>" + err.string();
        // std::system returns after the shell has finished, so both output files are complete when
        // they are read below.
        const int raw = std::system(cmd.c_str());
        auto slurp = [](const fs::path& p) {
            std::ifstream in(p);
            std::ostringstream s;
            s << in.rdbuf();
            return s.str();
        };
        // `raw` is a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
        // WEXITSTATUS turns it back into 2.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    }

    // Must stay declared before `dir`, which is initialised from it; members are initialised in
    // the order of their declaration.
    mg::test_support::ScratchDirectory scratch{"cli-test"};
    const fs::path dir = scratch.path();
};

// Counts newline characters, so a message without a final newline counts as 0 lines and fails a
// check for one.
int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST_F(CommandLine, VersionPrintsTheProgramAndItsVersionAndExitsZero) {
    const GameRun r = run("--version");
    EXPECT_EQ(r.status, 0);
    // MatchesRegex has to match the whole text, so a line before or after the version would fail
    // here too.
    EXPECT_THAT(r.out, ::testing::MatchesRegex("mission-game [0-9]+\\.[0-9]+\\.[0-9]+\n"));
    EXPECT_EQ(r.err, "");
}

TEST_F(CommandLine, HelpExitsZeroAndNamesTheOptions) {
    const GameRun r = run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--version", "--headless", "--frames", "--record"}) EXPECT_THAT(r.out, HasSubstr(option));
}

// One row of the table: `name` becomes the end of the test's name, `args` is the command line, and
// `says` is a piece of text the error must contain.
struct UsageCase {
    const char* name;
    const char* args;
    const char* says;
};

// A build without the window has no --screenshot at all; one with it refuses it without --window.
#ifdef MG_HAVE_WINDOW
constexpr const char* kScreenshotRefused = "--screenshot needs --window";
#else
constexpr const char* kScreenshotRefused = "--screenshot";
#endif

// GoogleTest finds this by its name and the parameter type, and prints the arguments instead of
// the raw bytes of the struct.
void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.args; }

// Takes WithParamInterface rather than TestWithParam, because CommandLine already derives from
// ::testing::Test and a second copy of that base would be ambiguous.
class UsageError : public CommandLine, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageError, IsOneLineOnStderrAndStatusTwoWithNothingPlayed) {
    const GameRun r = run(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_THAT(r.err, HasSubstr(GetParam().says));
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("frames "))) << "nothing was played";
    // SetUp has already made the data folder, so the check is for the file inside it.
    EXPECT_FALSE(fs::exists(dir / "data" / "settings.db")) << "the progress was not touched";
}

// The last argument names each test from the row, so names must be unique and made of letters,
// digits or underscores. The lone comma inside the #ifdef keeps the list valid in both builds.
INSTANTIATE_TEST_SUITE_P(
    Cli, UsageError,
    ::testing::Values(UsageCase{"unknownOption", "--no-such-option", "no-such-option"},
                      UsageCase{"valueMissing", "--headless --frames", "--frames"},
                      UsageCase{"notANumber", "--headless --frames many", "many"},
                      UsageCase{"fpsOutOfRange", "--headless --fps 0", "--fps"},
                      UsageCase{"screenshotWithoutWindow", "--headless --screenshot shot.png", kScreenshotRefused}
#ifdef MG_HAVE_WINDOW
                      ,
                      UsageCase{"sizeWithoutWindow", "--size 800x600", "--size needs --window"},
                      UsageCase{"testKeysWithoutWindow", "--test-keys", "--test-keys needs --window"},
                      UsageCase{"fullscreenWithoutWindow", "--fullscreen", "--fullscreen needs --window"},
                      UsageCase{"headlessAndWindow", "--headless --window", "cannot be used together"},
                      UsageCase{"sizeNotWxH", "--window --size big", "--size takes WxH"},
                      UsageCase{"sizeTooSmall", "--window --size 20x20", "--size takes WxH"}
#endif
                      ),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLine, AnUnwritableRecordingIsRefusedBeforeThePlay) {
    const GameRun missingFolder = run("--headless --frames 5 --record " + (dir / "no-such-folder" / "play.rec").string());
    EXPECT_EQ(missingFolder.status, 2);
    EXPECT_THAT(missingFolder.err, HasSubstr("does not exist"));
    EXPECT_THAT(missingFolder.out, ::testing::Not(HasSubstr("frames ")));

    fs::create_directories(dir / "locked");
    // This replaces the old permissions: the folder can be listed and entered but not written to.
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not stop root, so the second half could not fail as expected there. The
    // missing folder has been checked by then.
    if (::access((dir / "locked").c_str(), W_OK) == 0) GTEST_SKIP() << "running as a user every folder is writable for";
    const GameRun locked = run("--headless --frames 5 --record " + (dir / "locked" / "play.rec").string());
    EXPECT_EQ(locked.status, 2);
    EXPECT_THAT(locked.err, HasSubstr("permission denied"));
    EXPECT_EQ(lines(locked.err), 1);
}

TEST_F(CommandLine, AWritableRecordingIsWrittenAfterThePlay) {
    const GameRun r = run("--headless --frames 5 --record " + (dir / "play.rec").string());
    EXPECT_EQ(r.status, 0) << r.err;
    // The game has exited by now, so the recording is read as it was left on disk.
    std::ifstream in(dir / "play.rec");
    std::ostringstream s;
    s << in.rdbuf();
    EXPECT_THAT(s.str(), HasSubstr("# frames 5"));
}

#ifdef MG_HAVE_WINDOW
TEST_F(CommandLine, AWindowWithoutADisplayFailsClearlyInsteadOfPlayingUnseen) {
    // `env -u` takes the variables away from the game alone, so the test gives the same result on
    // a desktop that has a display.
    const GameRun r = run("--window --frames 5", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr("no display"));
    EXPECT_THAT(r.err, HasSubstr("--headless"));
    EXPECT_EQ(lines(r.err), 1) << "one line of ours, none of the display libraries'";
    EXPECT_EQ(r.out, "") << "nothing was played";
}
#endif

}  // namespace
