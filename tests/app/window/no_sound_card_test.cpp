// A window without a sound card: the game says so in one line of its own and plays on; the sound libraries'
// complaints do not reach the terminal.
#include "tests/support/game_process.h"
#include "tests/support/scratch_directory.h"
#include "window_test_support.h"

#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

namespace mg::test {
namespace {

TEST(NoSoundCard, OneClearLineAndNoLibraryNoise) {
    MG_REQUIRE_DISPLAY();
    const test_support::ScratchDirectory scratch("no-sound");
    const std::filesystem::path& dir = scratch.path();
    // ALSA asked for a card that is not there: what a machine without one gives.
    const std::string cmd = "SDL_AUDIODRIVER=alsa AUDIODEV=no-such-card " + std::string(MG_BINARY_DIR) +
                            "/app/mission-game/mission-game --window --frames 3 --quiet --content-dir " + MG_SOURCE_DIR +
                            "/content --data-dir " + (dir / "data").string() + " >" + (dir / "out").string() + " 2>" +
                            (dir / "err").string();
    const int raw = std::system(cmd.c_str());
    const std::string err = test_support::readText(dir / "err");
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_THAT(err, ::testing::StartsWith("mission-game: no sound device"));
}

}  // namespace
}  // namespace mg::test
