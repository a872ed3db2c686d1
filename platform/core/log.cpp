#include "platform/core/log.h"

#include <cstdio>
#include <map>

namespace mg {
namespace {

constexpr std::size_t kMaxKeptLines = 100000;

struct LogState {
    std::vector<LogLine> lines;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
    bool echoInfo = false;
    bool echoProblems = true;
};

LogState& state() {
    static LogState s;
    return s;
}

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
    auto& s = state();
    LogLine line{level, std::move(text)};
    if ((level == LogLevel::Info && s.echoInfo) || (level != LogLevel::Info && s.echoProblems))
        std::fprintf(stderr, "%s%s\n", prefix(level), line.text.c_str());
    for (auto& [id, sink] : s.sinks) sink(line);
    if (s.lines.size() >= kMaxKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKeptLines / 2);
    s.lines.push_back(std::move(line));
}

const std::vector<LogLine>& Log::lines() { return state().lines; }
void Log::clear() { state().lines.clear(); }

bool Log::contains(std::string_view text) { return count(text) > 0; }

std::size_t Log::count(std::string_view text) {
    std::size_t n = 0;
    for (const auto& l : state().lines)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

void Log::setEcho(bool infoLines, bool problemLines) {
    state().echoInfo = infoLines;
    state().echoProblems = problemLines;
}

int Log::addSink(Sink sink) {
    auto& s = state();
    const int id = s.nextSink++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) { state().sinks.erase(id); }

}  // namespace mg
