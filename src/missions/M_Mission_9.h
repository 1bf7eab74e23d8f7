#pragma once
// Story mission 9: no cut scene. The plane opening hands over all the controls at once, the
// fight runs, and the level ends.
#include "level/IMission.h"
#include "missions/M_KillEnemy.h"
#include "missions/M_MissionEnd.h"
#include "missions/M_MissionStart.h"

#include <cstdint>

// The step running at each value of `mission9Status`.
enum class Mission9Status : int32_t { Start, KillZombie, EndMission };

class M_Mission_9 : public fc::Component, public IMission {
    FC_COMPONENT(M_Mission_9, fc::Component)
public:
    fc::Handle<M_MissionStart> missionStart;
    fc::Handle<M_KillEnemy> killZombie;
    fc::Handle<M_MissionEnd> endMission;
    int32_t mission9Status = 0;

    void onStart() override;
    void TaskisCompleted() override;
};
