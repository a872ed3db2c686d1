#pragma once
// One game per save: a running game holds an exclusive lock on <data directory>/lock for as long as it plays.
// A second game on the same directory is refused before it reads or writes the save, so it can never overwrite
// the first one's progress from its own older copy. The lock is the kernel's (flock): it goes with the process,
// so a crashed game leaves no stale lock behind.
#include <filesystem>
#include <memory>
#include <string>

namespace mg {

class DataDirectoryLock;

struct DataDirectoryLockResult {
    std::unique_ptr<DataDirectoryLock> lock;  // null on failure
    std::string error;                        // names the directory and the cause on failure
};

class DataDirectoryLock {
public:
    // Creates the directory if missing and takes its lock without waiting. The file holds the holder's process id,
    // which a refused second game names.
    static DataDirectoryLockResult acquire(const std::filesystem::path& dataDirectory);

    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
    ~DataDirectoryLock();

    const std::filesystem::path& file() const { return file_; }

private:
    DataDirectoryLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
    std::filesystem::path file_;
    int fd_ = -1;
};

// <dataDirectory>/lock
std::filesystem::path dataDirectoryLockPath(const std::filesystem::path& dataDirectory);

}  // namespace mg
