/*
 * Checks that the analytics service can run, then turns on collection and lets named events
 * through. onStart calls ConfigAnalytics, whose callback stores the status and the app, enables
 * both kinds of collection and then sets analyticsInitialized. Log_MyAnalytics_Event tests that
 * flag; a failed check leaves it unset, and events are logged locally instead of sent.
 */
#include "services/AnalyticsHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

fc::Handle<AnalyticsHandler> AnalyticsHandler::instance_;

void AnalyticsHandler::describe(fc::ClassBuilder<AnalyticsHandler>& c) {
    c.field("analyticsInitialized", &AnalyticsHandler::analyticsInitialized);
    c.op("ConfigAnalytics", &AnalyticsHandler::ConfigAnalytics);
    c.op("InitializeAnalytics", &AnalyticsHandler::InitializeAnalytics);
    c.op("InitializeCrashAnalytics", &AnalyticsHandler::InitializeCrashAnalytics);
    c.op("Log_MyAnalytics_Event", &AnalyticsHandler::logEventOp);
}

AnalyticsHandler* AnalyticsHandler::Instance() {
    return instance_.get();
}

void AnalyticsHandler::onCreate() {
    // A second handler stays, but is not the instance.
    if (!instance_) instance_ = handleAs<AnalyticsHandler>();
}

void AnalyticsHandler::onStart() {
    ConfigAnalytics();
}

void AnalyticsHandler::ConfigAnalytics() {
    auto self = handleAs<AnalyticsHandler>();
    // The result arrives in a callback, possibly after this handler is destroyed, so the callback
    // holds a handle and stops when that is empty.
    engine().service<fc::Analytics>().checkAndFixDependencies([self](fc::DependencyStatus s) {
        AnalyticsHandler* h = self.get();
        if (!h) return;
        // Stored before the test, so a failed check can be read from the field too.
        h->dependencyStatus = s;
        if (s != fc::DependencyStatus::Available) {
            fc::logError(std::string("Could not resolve all analytics dependencies: ") +
                         fc::dependencyStatusName(s));
            return;
        }
        fc::Analytics& service = h->engine().service<fc::Analytics>();
        h->app = service.defaultApp();
        h->InitializeAnalytics();
        service.setCrashCollectionEnabled(true);
        fc::logInfo(std::string("Analytics is configured properly: ") +
                    fc::dependencyStatusName(s));
        // Set last, so events go out only after the app is stored and collection is on.
        h->analyticsInitialized = true;
    });
}

void AnalyticsHandler::InitializeAnalytics() {
    fc::logInfo("Enabling data collection.");
    engine().service<fc::Analytics>().setAnalyticsCollectionEnabled(true);
}

void AnalyticsHandler::InitializeCrashAnalytics() {
    engine().service<fc::Analytics>().setCrashCollectionEnabled(true);
}

void AnalyticsHandler::Log_MyAnalytics_Event(const std::string& EventName) {
    if (!analyticsInitialized) {
        fc::logInfo("Analytics event \"" + EventName +
                    "\" not sent: the analytics service is not initialized yet");
        return;
    }
    engine().service<fc::Analytics>().logEvent(EventName);
}
