/*
 * Takes and holds an exclusive flock on a file in the data directory. acquire creates the
 * directory, opens the file, tries the lock and then writes its process id into it; a refused
 * process reads that id back for its message. The returned object owns the descriptor, and the
 * lock lasts until that object is destroyed or the process ends.
 */
#include "platform/store/data_directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace mg {
namespace {

// Accepts digits only, after trimming the line end: "4242\n" gives "4242". Anything else, an empty
// file or a failed read gives an empty text, and the message then leaves the process out.
std::string holderOf(int fd) {
    std::array<char, 32> text{};
    const ssize_t n = ::pread(fd, text.data(), text.size() - 1, 0);
    std::string pid = n > 0 ? std::string(text.data(), static_cast<std::size_t>(n)) : std::string();
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return {};
    return pid;
}

}  // namespace

std::filesystem::path dataDirectoryLockPath(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "lock";
}

DataDirectoryLockResult DataDirectoryLock::acquire(const std::filesystem::path& dataDirectory) {
    const std::filesystem::path file = dataDirectoryLockPath(dataDirectory);
    std::error_code ec;
    std::filesystem::create_directories(dataDirectory, ec);
    if (ec) {
        return {nullptr, dataDirectory.string() + ": cannot create the data directory: " + ec.message()};
    }
    // No O_TRUNC: the lock is not held yet, and truncating would erase the id of the current
    // holder. O_CLOEXEC keeps programs started by the game from inheriting the descriptor and
    // holding the lock after the game has gone.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EROFS || errno == EACCES)) {
        // A save on a read-only disk can still be locked through an existing lock file.
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        return {nullptr, file.string() + ": cannot open the lock of the saved progress: " + std::strerror(errno)};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because holderOf and close may overwrite errno.
        const int cause = errno;
        const std::string holder = cause == EWOULDBLOCK ? holderOf(fd) : std::string();
        ::close(fd);
        if (cause == EWOULDBLOCK) {
            return {nullptr, "the saved progress in " + dataDirectory.string() + " is in use by another running game" +
                                 (holder.empty() ? std::string() : " (process " + holder + ")") +
                                 "; close that game first"};
        }
        return {nullptr, file.string() + ": cannot lock the saved progress: " + std::strerror(cause)};
    }
    // Best effort: the process id only makes the refusal of a second game clearer.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or a shorter id would leave the tail of the old one: "99\n" over "12345\n"
    // reads "99\n45\n". On a descriptor opened read-only this fails and the id is not written, but
    // the lock holds.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    // The constructor is private, so std::make_unique cannot call it.
    return {std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(file, fd)), {}};
}

DataDirectoryLock::~DataDirectoryLock() {
    // Closing the descriptor gives up the lock; the file itself stays for the next run.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace mg
