#pragma once
// Helpers of the reliability tests: scratch directories, the bundled content, the game executable, the process's
// resident memory, and a log sink that counts what was logged while it lives.
#include "platform/core/log.h"
#include "tests/support/scratch_directory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace mg::reliability {

// A scratch directory named after what it holds ("mg-<label>-<pid>-<n>").
using test_support::ScratchDirectory;

inline std::filesystem::path contentDirectory() { return std::filesystem::path(MG_SOURCE_DIR) / "content"; }
inline std::string gameExecutable() { return std::string(MG_BINARY_DIR) + "/app/mission-game/mission-game"; }

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Resident memory of this process in KiB (from /proc/self/statm), 0 where it cannot be read.
inline long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

struct CommandRun {
    int status = -1;  // exit status; -1 when the program did not exit by itself (a crash)
    std::string out;
    std::string err;
};

// Runs `command` through the shell with its output sent to files in `dir`.
inline CommandRun runCommand(const std::string& command, const std::filesystem::path& dir) {
    const auto out = dir / "stdout.txt", err = dir / "stderr.txt";
    const int raw = std::system((command + " >" + out.string() + " 2>" + err.string()).c_str());
    CommandRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readText(out);
    run.err = readText(err);
    return run;
}

// Counts the error lines of the logs it is attached to and keeps the first few. Its sink shares the count, so a
// log may outlive the counter and the counter the log (a world torn down inside the count is counted to the end).
class ErrorCounter {
public:
    void attach(Log& log) { log.addSink(sink()); }
    // A sink for a log that does not exist yet (a session's, from its first line on).
    Log::Sink sink() const {
        return [state = state_](const LogLine& line) {
            if (line.level != LogLevel::Error) return;
            ++state->count;
            if (state->first.size() < 8) state->first.push_back(line.text);
        };
    }
    std::size_t count() const { return state_->count; }
    const std::vector<std::string>& first() const { return state_->first; }

private:
    struct State {
        std::size_t count = 0;
        std::vector<std::string> first;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

using Clock = std::chrono::steady_clock;

}  // namespace mg::reliability
