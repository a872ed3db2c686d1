#pragma once
// A world's debug log. Every line the game or the engine writes while a world runs goes to that world's log, so a
// test reads back exactly what the world it drove said, and the headless runner prints the session world's lines
// as they come. Code that has no world returns its errors, or is handed the log to write to.
#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    // The most lines kept; past it the older half is dropped.
    static constexpr std::size_t kMaxKeptLines = 100000;

    void write(LogLevel level, std::string text);
    void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }

    // The lines written so far (bounded), oldest first.
    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const { return count(text) > 0; }
    std::size_t count(std::string_view text) const;
    // How many lines were ever written (kept or dropped): a mark for "the lines since".
    std::uint64_t written() const { return written_; }

    // Echo to stderr (on by default for warnings and errors only).
    void setEcho(bool infoLines, bool problemLines);
    // An extra sink (the runner prints lines as they come), called in the order sinks were added. Returns an id
    // for removeSink.
    int addSink(Sink sink);
    void removeSink(int id);

private:
    std::vector<LogLine> lines_;
    std::uint64_t written_ = 0;
    std::map<int, Sink> sinks_;
    int nextSink_ = 1;
    bool echoInfo_ = false;
    bool echoProblems_ = true;
};

}  // namespace mg
