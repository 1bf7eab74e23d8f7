#pragma once
// The surviving services object as the loading scene holds it (RemoteControl with the ads
// controller, the analytics handler and the ad-break notice under it), a local clock under
// test control, a stand-in revive panel and helpers to run frames and read log lines.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/LocalClock.h"
#include "services/AdsController.h"
#include "services/AnalyticsHandler.h"
#include "services/RandomAdController.h"
#include "services/RemoteControl.h"

#include <string>
#include <thread>
#include <vector>

// Stand-in for the revive panel: its reward operation clears the pending flag, as the
// real one does, and records the thread it ran on.
class RevivePanal : public fc::Component {
    FC_COMPONENT(RevivePanal, fc::Component)
public:
    int revived = 0;
    std::thread::id ranOn;
    void ReviveHero();
};

struct ServicesRig {
    ServicesRig();
    fc::LogCapture log; // before the engine: its teardown still logs
    fc::Engine engine;
    fc::AdNetwork& net;
    double now = 1.0e9; // local clock, seconds
    fc::GameObject* root = nullptr;
    RemoteControl* rc = nullptr;
    AdsController* ads = nullptr;
    AnalyticsHandler* analytics = nullptr;
    RandomAdController* notice = nullptr;

    void run(float seconds, float frame = 0.05f);
    // Log lines since the last clear, in order.
    std::vector<std::string> lines() const;
    RevivePanal* addPanel(const char* name = "RevivePanal");
};
