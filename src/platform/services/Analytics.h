#pragma once
// Analytics and crash reports of the desktop build: events and reports are appended to
// "analytics.log" beside the saves (one JSON object a line) and traced ("analytics": name);
// nothing leaves the device. The dependency check completes on the main thread; its result
// can be set for tests.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fc {

class Engine;

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};
const char* dependencyStatusName(DependencyStatus status);

// The service's default application object.
struct AnalyticsApp {
    std::string name;
};

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.log";

    explicit Analytics(Engine& engine);

    // Beside the save file; empty when the store lives in memory only.
    std::filesystem::path file() const;

    // Checks (and would fix) what the service needs; `done` runs at the next main-thread drain.
    void checkAndFixDependencies(std::function<void(DependencyStatus)> done);
    void setDependencyResult(DependencyStatus status) { result_ = status; }
    std::shared_ptr<const AnalyticsApp> defaultApp() const { return app_; }

    void setAnalyticsCollectionEnabled(bool on) { analyticsOn_ = on; }
    bool analyticsCollectionEnabled() const { return analyticsOn_; }
    void setCrashCollectionEnabled(bool on) { crashOn_ = on; }
    bool crashCollectionEnabled() const { return crashOn_; }

    // An event without parameters; dropped while analytics collection is off.
    void logEvent(std::string_view name);
    // A crash or error report; dropped while crash collection is off.
    void recordCrash(std::string_view message);
    // Everything recorded this run, in order (tests, tools).
    const std::vector<std::string>& sentEvents() const { return events_; }
    const std::vector<std::string>& crashReports() const { return crashes_; }

private:
    void append(const std::string& line);

    Engine& engine_;
    DependencyStatus result_ = DependencyStatus::Available;
    std::shared_ptr<const AnalyticsApp> app_;
    bool analyticsOn_ = false;
    bool crashOn_ = false;
    bool writeFailed_ = false;
    std::vector<std::string> events_;
    std::vector<std::string> crashes_;
};

} // namespace fc
