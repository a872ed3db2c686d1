// A window without a sound card: the game says so in one line of its own and plays on; the sound libraries'
// complaints do not reach the terminal.
#include "window_test_support.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace mg::test {
namespace {

TEST(NoSoundCard, OneClearLineAndNoLibraryNoise) {
    MG_REQUIRE_DISPLAY();
    const auto dir = std::filesystem::temp_directory_path() / ("mg-no-sound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // ALSA asked for a card that is not there: what a machine without one gives.
    const std::string cmd = "SDL_AUDIODRIVER=alsa AUDIODEV=no-such-card " + std::string(MG_BINARY_DIR) +
                            "/app/mission-game/mission-game --window --frames 3 --quiet --content-dir " + MG_SOURCE_DIR +
                            "/content --data-dir " + (dir / "data").string() + " >" + (dir / "out").string() + " 2>" +
                            (dir / "err").string();
    const int raw = std::system(cmd.c_str());
    std::ifstream in(dir / "err");
    std::ostringstream read;
    read << in.rdbuf();
    const std::string err = read.str();
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_THAT(err, ::testing::StartsWith("mission-game: no sound device"));
}

}  // namespace
}  // namespace mg::test
