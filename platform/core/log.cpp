#include "platform/core/log.h"

#include <cstdio>

namespace mg {
namespace {

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

}  // namespace

void Log::write(LogLevel level, std::string text) {
    LogLine line{level, std::move(text)};
    if ((level == LogLevel::Info && echoInfo_) || (level != LogLevel::Info && echoProblems_))
        std::fprintf(stderr, "%s%s\n", prefix(level), line.text.c_str());
    // A sink may add or remove sinks while it runs: walk by id so neither invalidates the walk; a sink added
    // meanwhile hears the lines after this one.
    const int newest = nextSink_ - 1;
    for (auto it = sinks_.begin(); it != sinks_.end() && it->first <= newest;) {
        const int id = it->first;
        it->second(line);
        it = sinks_.upper_bound(id);
    }
    if (lines_.size() >= kMaxKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxKeptLines / 2);
    lines_.push_back(std::move(line));
    ++written_;
}

std::size_t Log::count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

void Log::setEcho(bool infoLines, bool problemLines) {
    echoInfo_ = infoLines;
    echoProblems_ = problemLines;
}

int Log::addSink(Sink sink) {
    const int id = nextSink_++;
    sinks_.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) { sinks_.erase(id); }

}  // namespace mg
