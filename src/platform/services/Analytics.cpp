/*
 * Records events and crash reports in three places: a list in memory, the trace, and a log file
 * opened afresh for each line. Both recorders first test their own collection switch, and both
 * start switched off, so nothing is kept until one is enabled. The dependency check does no
 * probing; it hands the stored result to the callback through the main-thread queue.
 */
#include "platform/services/Analytics.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/services/MainThreadQueue.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace fc {

const char* dependencyStatusName(DependencyStatus status) {
    // Indexed by the enum's value, so the order must follow DependencyStatus.
    static constexpr const char* kNames[] = {
        "Available",
        "UnavailableDisabled",
        "UnavailableInvalid",
        "UnavailableMissing",
        "UnavailablePermission",
        "UnavailableUpdating",
        "UnavailableUpdateRequired",
        "UnavailableOther",
    };
    return kNames[static_cast<int>(status)];
}

Analytics::Analytics(Engine& engine)
    : engine_(engine), app_(std::make_shared<AnalyticsApp>(AnalyticsApp{"frostcity-local"})) {}

std::filesystem::path Analytics::file() const {
    const auto& save = engine_.store().file();
    return save.empty() ? std::filesystem::path() : save.parent_path() / kFileName;
}

void Analytics::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // Posted rather than called, so the callback never runs inside this call. result_ is read when
    // the queue drains, so a setDependencyResult made in between still counts.
    engine_.service<MainThreadQueue>().post([this, fn = std::move(done)] {
        if (fn) fn(result_);
    });
}

namespace {

// Event names and crash texts come from game code and may hold any bytes; the log keeps them
// readable (bad bytes become U+FFFD) rather than throwing.
std::string line(const nlohmann::json& record) {
    // An indent of -1 keeps the record on one line, which the one-object-a-line log relies on.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

void Analytics::logEvent(std::string_view name) {
    if (!analyticsOn_) return;
    // Kept in memory before the file is tried, so a failed write loses nothing from sentEvents.
    events_.emplace_back(name);
    trace("analytics", {{"name", name}});
    append(line({{"t", engine_.time().unscaledTime}, {"event", name}}));
}

void Analytics::recordCrash(std::string_view message) {
    if (!crashOn_) return;
    crashes_.emplace_back(message);
    trace("analytics", {{"name", "crash"}, {"message", message}});
    append(line({{"t", engine_.time().unscaledTime}, {"crash", message}}));
}

void Analytics::append(const std::string& line) {
    const auto f = file();
    if (f.empty()) return;
    std::ofstream out(f, std::ios::app);
    out << line << '\n';
    // The flag silences repeated errors only; later records still try the file.
    if (!out && !writeFailed_) {
        writeFailed_ = true; // one line is enough; the game goes on without the log
        logError(f.string() + ": cannot append analytics; events are kept in memory only");
    }
}

} // namespace fc
