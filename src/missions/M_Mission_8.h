#pragma once
// Story mission 8: the stolen car. A briefing over a conversation cut scene, a fight that
// opens from the plane, then the mission car to get into and the destination to drive to.
// Entering the mission car while it is the current step completes that step.
#include "level/IMission.h"
#include "level/MissionCarHook.h"
#include "missions/M_GoToPoint.h"
#include "missions/M_KillEnemy.h"
#include "missions/M_MissionEnd.h"
#include "missions/M_MissionStart.h"
#include "missions/M_SimpleCutScene.h"

#include <cstdint>

// The step running at each value of `mission8Status`.
enum class Mission8Status : int32_t {
    Start,
    ConversationCutScene,
    KillEnemies,
    GetInCar,
    ReachDestination,
    MissionComplete
};

class M_Mission_8 : public fc::Component, public IMission, public MissionCarHook {
    FC_COMPONENT(M_Mission_8, fc::Component)
public:
    fc::Handle<M_MissionStart> missionStart;
    fc::Handle<M_SimpleCutScene> conversationCutScene;
    fc::Handle<M_KillEnemy> killEnemies;
    fc::Handle<M_GoToPoint> getInCar;
    fc::Handle<M_GoToPoint> reachDestination;
    fc::Handle<M_MissionEnd> missionComplete;
    int32_t mission8Status = 0;

    static constexpr const char* kBriefing = "your Car has been stolen go and Get it back";

    void onStart() override;
    void TaskisCompleted() override;
    bool WaitsForCar(bool isMissionCar) const override;
};
