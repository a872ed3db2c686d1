/*
 * Opens a web address by starting a handler program as a child process, and keeps its pid so that
 * a later call can collect its exit status.
 */
#include "platform/packages/desktop_url_opener.h"

#include "platform/core/log.h"
#include "platform/packages/android_bridge.h"

#include <algorithm>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace mg {

bool DesktopUrlOpener::open(const std::string& address, std::string* why) {
    if (!isWebAddress(address)) return false;
    reap();
    std::string program = program_;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The spawn call returns the error number itself, so the message uses rc and not errno.
    const int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        if (why) *why = fmt::format("could not start {}: {}", program_, std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

std::size_t DesktopUrlOpener::reap() {
    // waitpid gives 0 while the child still runs; a pid or -1 leaves nothing to wait for, so the
    // entry goes.
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    return children_.size();
}

}  // namespace mg
