/*
 * Runs the game program through the shell and reads back what it printed. The command sends both
 * streams to files in the output directory, and std::system returns only once the command has
 * ended, so the files can be read straight after.
 */
#include "tests/support/game_process.h"

#include "tests/support/scratch_directory.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace mg::test_support {

std::string contentDir() { return std::string(MG_SOURCE_DIR) + "/content"; }

std::string gameProgram() { return std::string(MG_BINARY_DIR) + "/app/mission-game/mission-game"; }

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

GameRun runGame(const std::string& args, const std::filesystem::path& outputDir) {
    const std::filesystem::path out = outputDir / "out.txt", err = outputDir / "err.txt";
    // The shell splits `args` into words, so one string can carry several options.
    const std::string cmd =
        gameProgram() + " --headless --content-dir " + contentDir() + " " + args + " >" + out.string() + " 2>" + err.string();
    GameRun r;
    const int raw = std::system(cmd.c_str());
    // std::system gives a wait status, from which the exit code must be unpacked.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readText(out);
    r.err = readText(err);
    return r;
}

GameRun runGame(const std::string& args, const ScratchDirectory& outputDir) { return runGame(args, outputDir.path()); }

}  // namespace mg::test_support
