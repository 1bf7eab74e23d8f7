#pragma once
// Story mission 6: three fights after a briefing over a cut scene, then an end cut scene
// without the hero (hidden for it, and still hidden when the level completes).
#include "level/IMission.h"
#include "missions/M_KillEnemy.h"
#include "missions/M_MissionEnd.h"
#include "missions/M_MissionStart.h"
#include "missions/M_SimpleCutScene.h"

#include <cstdint>

// The step running at each value of `mission6Status`.
enum class Mission6Status : int32_t {
    Start,
    SimpleCutScene,
    KillEnemy,
    KillEnemy2,
    KillEnemy3,
    EndCutScene,
    MissionComplete
};

class M_Mission_6 : public fc::Component, public IMission {
    FC_COMPONENT(M_Mission_6, fc::Component)
public:
    fc::Handle<M_MissionStart> missionStart;
    fc::Handle<M_SimpleCutScene> simpleCutScene;
    fc::Handle<M_KillEnemy> killEnemy;
    fc::Handle<M_KillEnemy> killEnemy2;
    fc::Handle<M_KillEnemy> killEnemy3;
    fc::Handle<M_SimpleCutScene> endCutScene;
    fc::Handle<M_MissionEnd> missionComplete;
    fc::Handle<fc::GameObject> hitEffects;
    int32_t mission6Status = 0;

    static constexpr const char* kBriefing = "Go and Stop the Gangsters";

    void onStart() override;
    void TaskisCompleted() override;
};
