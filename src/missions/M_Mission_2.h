#pragma once
// Story mission 2: the drug dealers' vans. A briefing over a cut scene, the plane drop, then
// the cars to destroy, and the level ends.
#include "level/IMission.h"
#include "missions/M_DestroyCars.h"
#include "missions/M_MissionEnd.h"
#include "missions/M_MissionStart.h"
#include "missions/M_SimpleCutScene.h"

#include <cstdint>

// The step running at each value of `missionStatus`.
enum class Mission2Status : int32_t { Start, StartCutScene, DestroyCar, MissionEnd };

class M_Mission_2 : public fc::Component, public IMission {
    FC_COMPONENT(M_Mission_2, fc::Component)
public:
    fc::Handle<M_MissionStart> start;
    fc::Handle<M_SimpleCutScene> startCutScene;
    fc::Handle<M_DestroyCars> destroyCar;
    fc::Handle<M_MissionEnd> missionEnd;
    int32_t missionStatus = 0;

    static constexpr const char* kBriefing =
        "Police Have Found some drug dealers Vans go and Destroy them.";

    void onStart() override;
    void TaskisCompleted() override;
};
