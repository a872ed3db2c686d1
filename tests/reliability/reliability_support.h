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

// Counts the error lines logged while it lives and keeps the first few.
class ErrorCounter {
public:
    ErrorCounter() {
        sink_ = Log::addSink([this](const LogLine& line) {
            if (line.level != LogLevel::Error) return;
            ++count_;
            if (first_.size() < 8) first_.push_back(line.text);
        });
    }
    ~ErrorCounter() { Log::removeSink(sink_); }
    ErrorCounter(const ErrorCounter&) = delete;
    ErrorCounter& operator=(const ErrorCounter&) = delete;
    std::size_t count() const { return count_; }
    const std::vector<std::string>& first() const { return first_; }

private:
    int sink_ = 0;
    std::size_t count_ = 0;
    std::vector<std::string> first_;
};

using Clock = std::chrono::steady_clock;

}  // namespace mg::reliability
