#pragma once
// The open world's taxi missions: starts one drawn at random for the taxi the hero drives
// and ends the running one. The passengers and the taxi find the running mission here.
#include "level/TaxiJobState.h"
#include "level/TaxiJobs.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <vector>

class TaxiMission;

class TaxiMissionManager : public fc::Component, public TaxiJobs, public TaxiJobState {
    FC_COMPONENT(TaxiMissionManager, fc::Component)
public:
    std::vector<fc::Handle<TaxiMission>> allMissions;
    fc::Handle<TaxiMission> currentMission;
    int32_t currentIndex = 0;

    void StartTaxiMission(fc::CarController* taxiCar) override;
    // A job runs while the current mission's object is on (it goes off when the job ends).
    bool IsTaxiJobRunning() const override;
    void EndTaxiMission();
};

namespace taxijobs {
// The running taxi mission of the open world (the manager's current one); null when there
// is none.
TaxiMission* current();
} // namespace taxijobs
