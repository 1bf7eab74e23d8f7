/*
 * Leads from the briefing through a cut scene and the plane drop to the cars, then to the end
 * task. TaskisCompleted chooses the hand-over from the status as it was before the report, so the
 * cases must follow the order of Mission2Status.
 */
#include "missions/M_Mission_2.h"

#include "missions/MissionScreen.h"
#include "missions/MissionSteps.h"

namespace scr = missionscreen;
namespace steps = missionsteps;

void M_Mission_2::describe(fc::ClassBuilder<M_Mission_2>& c) {
    c.field("start", &M_Mission_2::start);
    c.field("startCutScene", &M_Mission_2::startCutScene);
    c.field("destroyCar", &M_Mission_2::destroyCar);
    c.field("missionEnd", &M_Mission_2::missionEnd);
    c.field("missionStatus", &M_Mission_2::missionStatus);
    describeMission(c);
}

void M_Mission_2::onStart() {
    steps::startTask(*this, start, "start");
}

void M_Mission_2::TaskisCompleted() {
    const int32_t s = missionStatus++;
    if (s == -1) return steps::startTask(*this, start, "start");
    GamePlayUI* ui = scr::screen("M_Mission_2");
    if (!ui) return;
    switch (static_cast<Mission2Status>(s)) {
    case Mission2Status::Start:
        scr::briefingOver(*this, *ui, kBriefing, start, startCutScene, "startCutScene");
        break;
    case Mission2Status::StartCutScene:
        // Comes before the drop, so that it cannot hide controls that the drop or the next task
        // brings up.
        ui->HideAllControls();
        scr::dropAfter(*this, *ui, startCutScene, destroyCar, "destroyCar");
        break;
    case Mission2Status::DestroyCar:
        steps::endAfter(*this, destroyCar, missionEnd, "missionEnd");
        break;
    // Status 3 and above: the end task already has its turn, so a report starts nothing more.
    default:
        break;
    }
}
