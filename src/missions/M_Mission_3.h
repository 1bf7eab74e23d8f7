#pragma once
// Story mission 3: gangsters planning an attack. A briefing over a cut scene (the fighters
// already standing, not yet started), the plane drop, the fight, and the level ends.
#include "level/IMission.h"
#include "missions/M_KillEnemy.h"
#include "missions/M_MissionEnd.h"
#include "missions/M_MissionStart.h"
#include "missions/M_SimpleCutScene.h"

#include <cstdint>

// The step running at each value of `mission3Status`.
enum class Mission3Status : int32_t { Start, SimpleCutScene, KillEnemys, MissionComplete };

class M_Mission_3 : public fc::Component, public IMission {
    FC_COMPONENT(M_Mission_3, fc::Component)
public:
    fc::Handle<M_MissionStart> missionStart;
    fc::Handle<M_SimpleCutScene> simpleCutScene;
    fc::Handle<M_KillEnemy> killEnemys;
    fc::Handle<M_MissionEnd> missionComplete;
    int32_t mission3Status = 0;

    static constexpr const char* kBriefing = "Some Gangsters are planning to Attack go Stop them.";

    void onStart() override;
    void TaskisCompleted() override;
};
