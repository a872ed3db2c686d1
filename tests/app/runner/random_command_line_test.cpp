// The game's command line fuzzed with a fixed seed: random mixes of its options with good, bad, huge and odd
// values and files (directories, devices, empty, malformed, valid). Whatever is given, mission-game ends by itself
// with a documented status, never by a signal or without end; the save still opens afterwards; and a start that
// is refused before any frame is played leaves the save byte for byte as it was.
#include "platform/store/settings_store.h"

#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace random_command_line_test {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Single quotes for the shell; the values hold no single quote.
std::string shellWord(const std::string& w) { return "'" + w + "'"; }

TEST(RandomCommandLines, EndWithADocumentedStatusAndNeverHarmTheSave) {
    const mg::test_support::ScratchDirectory scratch("random-args");
    const fs::path& dir = scratch.path();
    fs::create_directories(dir / "data");
    {
        auto opened = mg::SettingsStore::open(dir / "data" / "settings.db");
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->setInt("openlevel", 3);
        opened.store->setInt("MoneyAmount", 250);
        ASSERT_TRUE(opened.store->save());
    }
    write(dir / "good.play", "until scene Menu 5s\nwait 10 frames\n");
    write(dir / "bad.play", "jump 3\n");
    write(dir / "empty.play", "");
    write(dir / "good.rec", "5 key-down escape\n6 key-up escape\n# frames 30\n");
    write(dir / "far.rec", "99999999999 tap 1 1\n");
    write(dir / "binary.rec", std::string("\0\x01\xff\n# frames\n", 13));

    const std::vector<std::string> options = {"--level", "--frames", "--fps", "--seed", "--script",
                                              "--replay", "--scene", "--quiet", "--record", "--no-such-option"};
    const std::vector<std::string> values = {
        "0", "1", "2", "3", "-1", "999", "60", "99999999999999999999", "1e300", "abc", "", " ", "nan",
        (dir / "good.play").string(), (dir / "bad.play").string(), (dir / "empty.play").string(),
        (dir / "good.rec").string(), (dir / "far.rec").string(), (dir / "binary.rec").string(), dir.string(),
        "/dev/null", (dir / "missing").string(), "Menu", "1", "Loading"};
    std::mt19937 rng(20240613);
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kRuns = 25;  // the instrumented game starts slowly
#else
    constexpr int kRuns = 120;
#endif
    int played = 0, refused = 0;
    for (int run = 0; run < kRuns; ++run) {
        std::string args;
        const int count = 1 + static_cast<int>(rng() % 4);
        bool framesGiven = false;
        for (int i = 0; i < count; ++i) {
            const std::string& option = options[rng() % options.size()];
            if (option == "--quiet") {
                args += " --quiet";
                continue;
            }
            std::string value = values[rng() % values.size()];
            if (option == "--record") value = (dir / ("out" + std::to_string(run) + ".rec")).string();
            if (option == "--frames") framesGiven = true;
            args += " " + option + " " + shellWord(value);
        }
        // Keeps every play short: at most 120 frames after a script, or in all.
        if (!framesGiven) args += " --frames 120";
        const std::string before = slurp(dir / "data" / "settings.db");
        const fs::path out = dir / "out.txt", err = dir / "err.txt";
        const std::string cmd = std::string("timeout 60 ") + MG_BINARY_DIR + "/app/mission-game/mission-game --headless --content-dir " +
                                MG_SOURCE_DIR + "/content --data-dir " + (dir / "data").string() + args + " >" +
                                out.string() + " 2>" + err.string();
        const int raw = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << "mission-game" << args << " was ended by a signal";
        const int status = WEXITSTATUS(raw);
        ASSERT_NE(status, 124) << "mission-game" << args << " did not end within 60 s";
        const std::string output = slurp(out), errors = slurp(err);
        EXPECT_TRUE(status == 0 || status == 1 || status == 2 || status == 3)
            << "mission-game" << args << " ended with status " << status << ":\n" << errors;
        const bool aPlayRan = output.find("frames ") != std::string::npos && output.find("  hash ") != std::string::npos;
        if (status == 2 && !aPlayRan) {
            ++refused;
            EXPECT_FALSE(errors.empty()) << "mission-game" << args << " refused to start without saying why";
            EXPECT_EQ(slurp(dir / "data" / "settings.db"), before) << "mission-game" << args << " was refused but wrote the save";
        } else {
            ++played;
        }
        auto reopened = mg::SettingsStore::open(dir / "data" / "settings.db");
        ASSERT_TRUE(reopened.store) << "after mission-game" << args << ": " << reopened.error;
        EXPECT_EQ(reopened.store->getInt("MoneyAmount"), 250) << "mission-game" << args;
    }
    std::printf("random command lines: %d runs, %d played, %d refused before playing\n", kRuns, played, refused);
    EXPECT_GT(played, 0) << "no random command line played: the mix checks only refusals";
    EXPECT_GT(refused, 0) << "no random command line was refused: the mix checks only plays";
}

}  // namespace random_command_line_test
