/*
 * Chains the briefing, the plane drop, one fight and the end task. The tasks know nothing of the
 * order, which is kept here alone: TaskisCompleted reads mission5Status, raises it by one and
 * starts what follows the finished step.
 */
#include "missions/M_Mission_5.h"

#include "missions/MissionScreen.h"
#include "missions/MissionSteps.h"

namespace scr = missionscreen;
namespace steps = missionsteps;

void M_Mission_5::describe(fc::ClassBuilder<M_Mission_5>& c) {
    c.field("missionStart", &M_Mission_5::missionStart);
    c.field("startCutScene", &M_Mission_5::startCutScene);
    c.field("killEnemies", &M_Mission_5::killEnemies);
    c.field("endMission", &M_Mission_5::endMission);
    c.field("mission5Status", &M_Mission_5::mission5Status);
    describeMission(c);
}

void M_Mission_5::onStart() {
    steps::startTask(*this, missionStart, "missionStart");
}

void M_Mission_5::TaskisCompleted() {
    const int32_t s = mission5Status++;
    // A status of -1 stands for a mission whose opening has not been started: the report raises it
    // to 0 and starts the opening, whose own report then arrives as step 0.
    if (s == -1) return steps::startTask(*this, missionStart, "missionStart");
    GamePlayUI* ui = scr::screen("M_Mission_5");
    if (!ui) return;
    switch (static_cast<Mission5Status>(s)) {
    case Mission5Status::Start:
        scr::briefingOver(*this, *ui, kBriefing, missionStart, startCutScene, "startCutScene");
        break;
    case Mission5Status::StartCutScene:
        scr::dropAfter(*this, *ui, startCutScene, killEnemies, "killEnemies");
        break;
    case Mission5Status::KillEnemies:
        steps::endAfter(*this, killEnemies, endMission, "endMission");
        break;
    default:
        break;
    }
}
