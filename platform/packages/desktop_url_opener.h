#pragma once
// DesktopUrlOpener: opens web addresses with the desktop's handler (xdg-open), without a shell. Meant as the
// window's AndroidBridge::UrlOpener. It keeps the handlers it started and reaps those that ended, so none lingers
// as a zombie; each opener keeps its own, and one going away reaps what has ended by then.
#include <cstddef>
#include <string>
#include <vector>

#include <sys/types.h>

namespace mg {

class DesktopUrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;
    ~DesktopUrlOpener() { reap(); }

    // Starts the handler for an address that isWebAddress accepts; false (nothing started) for any other address
    // or when the handler could not be started (then `why`, when given, says why).
    bool open(const std::string& address, std::string* why = nullptr);
    // Reaps the handlers that have ended; returns how many are still running.
    std::size_t reap();

private:
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace mg
