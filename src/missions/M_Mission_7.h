#pragma once
// Story mission 7: the drug dealers' van. A briefing over a cut scene, a point (or a car) to
// reach, the chase, and the level ends. Getting into any car while the point is the current
// step completes it too.
#include "level/IMission.h"
#include "level/MissionCarHook.h"
#include "missions/M_ChaseMission.h"
#include "missions/M_GoToPoint.h"
#include "missions/M_MissionEnd.h"
#include "missions/M_MissionStart.h"
#include "missions/M_SimpleCutScene.h"

#include <cstdint>

// The step running at each value of `mission7Status`.
enum class Mission7Status : int32_t { Start, SimpleCutScene, gotoCar, CarChase, MissionComplete };

class M_Mission_7 : public fc::Component, public IMission, public MissionCarHook {
    FC_COMPONENT(M_Mission_7, fc::Component)
public:
    fc::Handle<M_MissionStart> missionStart;
    fc::Handle<M_SimpleCutScene> simpleCutScene;
    fc::Handle<M_GoToPoint> goToPoint;
    fc::Handle<M_ChaseMission> carChase;
    fc::Handle<M_MissionEnd> missionComplete;
    int32_t mission7Status = 0;

    static constexpr const char* kBriefing =
        "Drug Dealers are selling drugs in the city go and stop their Van";

    void onStart() override;
    void TaskisCompleted() override;
    bool WaitsForCar(bool isMissionCar) const override;
};
