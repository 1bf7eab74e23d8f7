#pragma once
// Story mission 1: a drug deal to break up. The briefing types over a cut scene, then the
// hero fights the gangsters under the fight camera, and the level ends.
#include "level/IMission.h"
#include "missions/M_KillEnemy.h"
#include "missions/M_MissionEnd.h"
#include "missions/M_MissionStart.h"
#include "missions/M_SimpleCutScene.h"

#include <cstdint>

// The step running at each value of `status`.
enum class Mission1Status : int32_t { Start, CutScene, KillGangsters, MissionEnd };

class M_Mission_1 : public fc::Component, public IMission {
    FC_COMPONENT(M_Mission_1, fc::Component)
public:
    fc::Handle<M_MissionStart> missionStart;
    fc::Handle<M_SimpleCutScene> cutScene;
    fc::Handle<M_KillEnemy> killGangsters;
    fc::Handle<M_MissionEnd> missionEnd;
    fc::Handle<fc::GameObject> newPos; // the hero's pose for the fight
    fc::Handle<fc::GameObject> hitEffects;
    int32_t status = 0;

    static constexpr const char* kBriefing =
        "Some Gangsters are meeting up for Drug Deal go and stop them.";

    void onStart() override;
    void TaskisCompleted() override;
};
