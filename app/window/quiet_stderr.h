#pragma once
// Sends what is written to stderr (file descriptor 2) nowhere while it lives. The system libraries under SDL
// (sound servers, display protocols) print their own complaints there when a device is missing; the player reads
// one line of ours instead. Single-threaded moments only: anything another thread writes meanwhile is lost too.
#include <fcntl.h>
#include <unistd.h>

namespace mg {

class QuietStderr {
public:
    QuietStderr() : saved_(::dup(2)) {
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && devnull >= 0) ::dup2(devnull, 2);
        if (devnull >= 0) ::close(devnull);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

}  // namespace mg
