#pragma once
// The engine log: information and error lines. Sinks (console, trace, tests) subscribe;
// with no sink, lines go to standard error.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fc {

enum class LogLevel { Info, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void logInfo(std::string_view message);
void logError(std::string_view message);
void logLine(LogLevel level, std::string_view message);

// Adds a sink and returns its id for removeLogSink.
int addLogSink(LogSink sink);
void removeLogSink(int id);

// Collects log lines while alive; tests use it to assert on expected errors.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    // True when some line of that level contains `part`.
    bool has(LogLevel level, std::string_view part) const;
    int errorCount() const;
    void clear() { lines_.clear(); }

private:
    int id_;
    std::vector<Line> lines_;
};

} // namespace fc
