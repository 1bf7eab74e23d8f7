#pragma once
// Story mission 4: three bombs to defuse, one at a time. The briefing plays over a cut scene
// showing all three; after the plane drop each bomb is shown only while it is the current
// task. The restricted `building` is tagged "Finish": touching it fails the level.
#include "level/IMission.h"
#include "missions/M_DiffuseBomb.h"
#include "missions/M_MissionEnd.h"
#include "missions/M_MissionStart.h"
#include "missions/M_SimpleCutScene.h"

#include <cstdint>

// The step running at each value of `mission4Status`.
enum class Mission4Status : int32_t {
    Start,
    StartCutScene,
    DiffuseBomb1,
    DiffuseBomb2,
    DiffuseBomb3,
    EndMission
};

class M_Mission_4 : public fc::Component, public IMission {
    FC_COMPONENT(M_Mission_4, fc::Component)
public:
    fc::Handle<M_MissionStart> missionStart;
    fc::Handle<M_SimpleCutScene> startCutScene;
    fc::Handle<M_DiffuseBomb> diffuseBomb1;
    fc::Handle<M_DiffuseBomb> diffuseBomb2;
    fc::Handle<M_DiffuseBomb> diffuseBomb3;
    fc::Handle<M_MissionEnd> endMission;
    fc::Handle<fc::GameObject> building; // off limits
    int32_t mission4Status = 0;

    static constexpr const char* kBriefing =
        "Some gangsters have placed Bomb go and Diffuse them before they Explode";

    void onStart() override;
    void TaskisCompleted() override;
};
