#pragma once
// Story mission 10: after the opening it waits for a phone call (a trigger calls
// StartPhoneCutScene); then its tasks run one after the other in the order of its fields,
// three cut scenes, the enemy base, the cars, three fights, the boss location and the boss
// fight, and the end task completes the level. Each step waits for play.
#include "level/IMission.h"
#include "missions/M_DestroyCars.h"
#include "missions/M_GetOnTank.h"
#include "missions/M_GoToPoint.h"
#include "missions/M_KillEnemy.h"
#include "missions/M_MissionEnd.h"
#include "missions/M_MissionStart.h"
#include "missions/M_SimpleCutScene.h"

#include <array>
#include <cstdint>

// The step running at each value of `mission10Status`.
enum class Mission10Status : int32_t {
    Start,
    SimpleCutScene, // waits for the phone call, then plays
    SimpleCutScene2,
    SimpleCutScene3,
    GoToEnemyBase,
    DestroyCars,
    KillEnemy,
    KillEnemy2,
    KillEnemy3,
    GoToBossLocation,
    BossFight,
    MissionComplete
};

class M_Mission_10 : public fc::Component, public IMission {
    FC_COMPONENT(M_Mission_10, fc::Component)
public:
    fc::Handle<M_MissionStart> missionStart;
    fc::Handle<M_SimpleCutScene> simpleCutScene;
    fc::Handle<M_SimpleCutScene> simpleCutScene2;
    fc::Handle<M_SimpleCutScene> simpleCutScene3;
    fc::Handle<M_GoToPoint> goToEnemyBase;
    fc::Handle<M_DestroyCars> destroyCars;
    fc::Handle<M_KillEnemy> killEnemy;
    fc::Handle<M_KillEnemy> killEnemy2;
    fc::Handle<M_KillEnemy> killEnemy3;
    fc::Handle<M_GoToPoint> goToBossLocation;
    fc::Handle<M_GetOnTank> BossFight;
    fc::Handle<M_MissionEnd> missionComplete;
    int32_t mission10Status = 0;

    struct Step {
        fc::Handle<M_Task> task;
        const char* field;
    };
    static constexpr size_t kSteps = 10; // the tasks between the opening and the end

    void onStart() override;
    void TaskisCompleted() override;
    // Scene-bound (the phone trigger): the first cut scene starts, once.
    void StartPhoneCutScene();

private:
    std::array<Step, kSteps> chain() const;
    bool phoneCalled_ = false;
};
