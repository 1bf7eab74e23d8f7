/*
 * Goes from a conversation to a fight, then to a car and a destination. WaitsForCar lets the
 * mission car, and no other, count for the getInCar step. The busiest hand-over is the one after
 * the conversation, where the panels, cameras and buttons are set around the start of the fight
 * and their order matters.
 */
#include "missions/M_Mission_8.h"

#include "missions/MissionScreen.h"
#include "missions/MissionSteps.h"

namespace scr = missionscreen;
namespace steps = missionsteps;

void M_Mission_8::describe(fc::ClassBuilder<M_Mission_8>& c) {
    c.field("missionStart", &M_Mission_8::missionStart);
    c.field("conversationCutScene", &M_Mission_8::conversationCutScene);
    c.field("killEnemies", &M_Mission_8::killEnemies);
    c.field("getInCar", &M_Mission_8::getInCar);
    c.field("reachDestination", &M_Mission_8::reachDestination);
    c.field("missionComplete", &M_Mission_8::missionComplete);
    c.field("mission8Status", &M_Mission_8::mission8Status);
    describeMission(c);
}

void M_Mission_8::onStart() {
    steps::startTask(*this, missionStart, "missionStart");
}

// Both conditions are needed: another car does not count at status 3, and the mission car does not
// count at any other status, such as 2 during the fight.
bool M_Mission_8::WaitsForCar(bool isMissionCar) const {
    return isMissionCar && mission8Status == static_cast<int32_t>(Mission8Status::GetInCar);
}

void M_Mission_8::TaskisCompleted() {
    const int32_t s = mission8Status++;
    if (s == -1) return steps::startTask(*this, missionStart, "missionStart");
    GamePlayUI* ui = scr::screen("M_Mission_8");
    if (!ui) return;
    switch (static_cast<Mission8Status>(s)) {
    case Mission8Status::Start:
        scr::briefingOver(*this, *ui, kBriefing, missionStart, conversationCutScene,
                          "conversationCutScene");
        break;
    case Mission8Status::ConversationCutScene:
        scr::startFighting(*ui);
        scr::hide(*ui, &GamePlayUI::cutScenePanal);
        scr::show(*ui, &GamePlayUI::MainPanel);
        scr::fightCamera(*ui);
        steps::nextTask(*this, conversationCutScene, killEnemies, "killEnemies");
        // These follow nextTask, so they hold whatever starting the fight does to the controls.
        scr::show(*ui, &GamePlayUI::heroJoyStick);
        scr::show(*ui, &GamePlayUI::AttackButton);
        scr::sprintInsteadOfEyeFire(*ui);
        scr::planeOpening(*ui, false); // last: the plane camera is the live one
        break;
    case Mission8Status::KillEnemies:
        scr::thirdPersonCamera(*ui);
        // The plane stays in the scene during the fight and is removed here, after the camera has
        // gone back to the third-person view.
        scr::hide(*ui, &GamePlayUI::airPlane);
        steps::nextTask(*this, killEnemies, getInCar, "getInCar");
        break;
    case Mission8Status::GetInCar:
        steps::nextTask(*this, getInCar, reachDestination, "reachDestination");
        break;
    case Mission8Status::ReachDestination:
        steps::endAfter(*this, reachDestination, missionComplete, "missionComplete");
        break;
    // Status 5, MissionComplete, ends up here: the end task was started by the report before it,
    // so there is nothing left to start.
    default:
        break;
    }
}
