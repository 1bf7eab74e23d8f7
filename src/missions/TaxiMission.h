#pragma once
// One taxi job, a mission script with six steps: the start, the drive to the pick-up stop,
// the passenger getting in, the drive to the drop-off stop, the passenger getting out, and
// the end that pays. Each step reports back through TaskisCompleted; `status` counts them.
#include "level/IMission.h"
#include "platform/core/Component.h"

#include <cstdint>

namespace fc {
class CarController;
}

class TaxiBusStop;
class TaxiMissionStart;
class TaxiMissionPick;
class TaxiMissionPickUpCutScene;
class TaxiMissionDrop;
class TaxiMissionDropCutScene;
class TaxiMissionEnd;

// The step a taxi mission is in: the value of `status` while that step runs (a scene may set
// Restart, -1, to run the start again at the next report).
enum class TaxiMissionStatus : int32_t {
    Restart = -1,
    Start = 0,
    Pick = 1,
    PickUpCutScene = 2,
    Drop = 3,
    DropCutScene = 4,
    End = 5,
};

class TaxiMission : public fc::Component, public IMission {
    FC_COMPONENT(TaxiMission, fc::Component)
public:
    fc::Handle<fc::CarController> taxiCarController;
    fc::Handle<TaxiBusStop> currentStop;
    fc::Handle<TaxiMissionStart> start;
    fc::Handle<TaxiMissionPick> pick;
    fc::Handle<TaxiMissionPickUpCutScene> pickCutScene;
    fc::Handle<TaxiMissionDrop> drop;
    fc::Handle<TaxiMissionDropCutScene> dropCutScene;
    fc::Handle<TaxiMissionEnd> end;
    int32_t status = 0;

    void Init(fc::CarController* taxiCar);
    void EndMission();
    void TaskisCompleted() override;

private:
    void startStep();
    void pickStep();
    void pickUpStep();
    void dropStep();
    void dropOffStep();
    void endStep();
    bool need(const void* present, const char* field) const;
};
