#pragma once
// The sending side of analytics: checks that the analytics service can run, switches on
// analytics and crash-report collection, and sends events by name once it is ready.
// Events raised before that are dropped, not queued. Lives under the surviving
// RemoteControl object; the first handler created is the instance.
#include "platform/core/Component.h"
#include "platform/services/Analytics.h"

#include <memory>
#include <string>

class AnalyticsHandler : public fc::Component {
    FC_COMPONENT(AnalyticsHandler, fc::Component)
public:
    fc::DependencyStatus dependencyStatus = fc::DependencyStatus::UnavailableOther;
    bool analyticsInitialized = false;
    std::shared_ptr<const fc::AnalyticsApp> app;

    static AnalyticsHandler* Instance();

    void ConfigAnalytics();
    void InitializeAnalytics();
    void InitializeCrashAnalytics();
    void Log_MyAnalytics_Event(const std::string& EventName);

    void onCreate() override;
    void onStart() override;

private:
    void logEventOp(std::string name) { Log_MyAnalytics_Event(name); }
    static fc::Handle<AnalyticsHandler> instance_;
};
