#pragma once
// Story mission 5: an alien attacking the city. A briefing over a cut scene, the plane drop,
// the fight, and the level ends.
#include "level/IMission.h"
#include "missions/M_KillEnemy.h"
#include "missions/M_MissionEnd.h"
#include "missions/M_MissionStart.h"
#include "missions/M_SimpleCutScene.h"

#include <cstdint>

// The step running at each value of `mission5Status`.
enum class Mission5Status : int32_t { Start, StartCutScene, KillEnemies, EndMission };

class M_Mission_5 : public fc::Component, public IMission {
    FC_COMPONENT(M_Mission_5, fc::Component)
public:
    fc::Handle<M_MissionStart> missionStart;
    fc::Handle<M_SimpleCutScene> startCutScene;
    fc::Handle<M_KillEnemy> killEnemies;
    fc::Handle<M_MissionEnd> endMission;
    int32_t mission5Status = 0;

    static constexpr const char* kBriefing = "An Alien is Attacking the City Go and Stop it";

    void onStart() override;
    void TaskisCompleted() override;
};
