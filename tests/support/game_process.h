#pragma once
// The game played in its own process, as a player or a script starts it: the bundled content, the built program,
// and one headless run whose output and errors are kept in files of a scratch directory.
#include <filesystem>
#include <string>

namespace mg::test_support {

class ScratchDirectory;

// <source>/content
std::string contentDir();
// The built mission-game program.
std::string gameProgram();
// The whole file as text ("" when it cannot be read).
std::string readText(const std::filesystem::path& file);

struct GameRun {
    int status = -1;  // the exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs `mission-game --headless --content-dir <bundled content> <args>`; its output and errors go to out.txt and
// err.txt in `outputDir` (beside, not inside, a data directory the arguments name).
GameRun runGame(const std::string& args, const std::filesystem::path& outputDir);
GameRun runGame(const std::string& args, const ScratchDirectory& outputDir);

}  // namespace mg::test_support
