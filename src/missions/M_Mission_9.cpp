/*
 * Runs a chain of steps in which onStart shows the opening task and the reports arriving through
 * TaskisCompleted move it on. The old value of mission9Status picks the step: 0 opens the fight, 1
 * starts the end, and 2 or more falls to the default.
 */
#include "missions/M_Mission_9.h"

#include "missions/MissionScreen.h"
#include "missions/MissionSteps.h"

namespace scr = missionscreen;
namespace steps = missionsteps;

void M_Mission_9::describe(fc::ClassBuilder<M_Mission_9>& c) {
    c.field("missionStart", &M_Mission_9::missionStart);
    c.field("killZombie", &M_Mission_9::killZombie);
    c.field("endMission", &M_Mission_9::endMission);
    c.field("mission9Status", &M_Mission_9::mission9Status);
    describeMission(c);
}

void M_Mission_9::onStart() {
    steps::startTask(*this, missionStart, "missionStart");
}

void M_Mission_9::TaskisCompleted() {
    // The counter moves before the screen check, so a step skipped for want of a screen is still
    // used up.
    const int32_t s = mission9Status++;
    if (s == -1) return steps::startTask(*this, missionStart, "missionStart");
    GamePlayUI* ui = scr::screen("M_Mission_9");
    if (!ui) return;
    switch (static_cast<Mission9Status>(s)) {
    case Mission9Status::Start:
        scr::planeOpening(*ui, false);
        scr::hide(*ui, &GamePlayUI::cutScenePanal);
        ui->ShowAllControls();
        steps::nextTask(*this, missionStart, killZombie, "killZombie");
        break;
    case Mission9Status::KillZombie:
        steps::endAfter(*this, killZombie, endMission, "endMission");
        break;
    default:
        break;
    }
}
