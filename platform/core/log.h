#pragma once
// The engine's debug log. Every line the game or the engine writes goes through here, so tests can assert on it
// and the headless runner can print it.
#include <fmt/format.h>

#include <functional>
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

    static void write(LogLevel level, std::string text);
    static void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    static void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
    static void error(std::string text) { write(LogLevel::Error, std::move(text)); }

    // Lines are kept in memory (bounded) so tests and the runner can read them back.
    static const std::vector<LogLine>& lines();
    static void clear();
    static bool contains(std::string_view text);
    static std::size_t count(std::string_view text);

    // Echo to stderr (on by default for warnings and errors only).
    static void setEcho(bool infoLines, bool problemLines);
    // An extra sink (the runner prints lines as they come). Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
};

// Game-side debug log, as the game's components write it.
inline void debugLog(std::string text) { Log::info(std::move(text)); }

}  // namespace mg
