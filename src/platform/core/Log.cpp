/*
 * Passes each log line to every subscribed sink in the order they were added, or to standard error
 * when there is none. A LogCapture is itself a sink for as long as it lives, so lines stop going
 * to standard error meanwhile.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <vector>

namespace fc {
namespace {

struct SinkEntry {
    int id;
    LogSink sink;
};

// Built on first use, so code that logs or subscribes during static initialization finds a
// constructed list.
std::vector<SinkEntry>& sinks() {
    static std::vector<SinkEntry> list;
    return list;
}

int nextSinkId = 1;

} // namespace

void logLine(LogLevel level, std::string_view message) {
    auto& list = sinks();
    if (list.empty()) {
        // The length is passed explicitly because a string_view need not end in a zero byte.
        std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
                     static_cast<int>(message.size()), message.data());
        return;
    }
    // A sink may add or remove sinks; walk a copy.
    const auto snapshot = list;
    for (const auto& e : snapshot)
        e.sink(level, message);
}

void logInfo(std::string_view message) {
    logLine(LogLevel::Info, message);
}
void logError(std::string_view message) {
    logLine(LogLevel::Error, message);
}

int addLogSink(LogSink sink) {
    const int id = nextSinkId++;
    sinks().push_back({id, std::move(sink)});
    return id;
}

void removeLogSink(int id) {
    auto& list = sinks();
    std::erase_if(list, [id](const SinkEntry& e) { return e.id == id; });
}

// The sink holds this object's address, so the destructor must remove it before the lines go away.
LogCapture::LogCapture()
    : id_(addLogSink([this](LogLevel l, std::string_view m) {
          lines_.push_back({l, std::string(m)});
      })) {}

LogCapture::~LogCapture() {
    removeLogSink(id_);
}

bool LogCapture::has(LogLevel level, std::string_view part) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(part) != std::string::npos) return true;
    return false;
}

int LogCapture::errorCount() const {
    int n = 0;
    for (const auto& l : lines_)
        n += l.level == LogLevel::Error;
    return n;
}

} // namespace fc
