/*
 * Sends the hero to a point or into a car, then into a chase. TaskisCompleted moves the chain
 * along, while WaitsForCar tells the car side whether getting in counts as reaching the point.
 * Both work from mission7Status, so the answer changes as soon as a report moves the status on.
 */
#include "missions/M_Mission_7.h"

#include "missions/MissionScreen.h"
#include "missions/MissionSteps.h"

namespace scr = missionscreen;
namespace steps = missionsteps;

void M_Mission_7::describe(fc::ClassBuilder<M_Mission_7>& c) {
    c.field("missionStart", &M_Mission_7::missionStart);
    c.field("simpleCutScene", &M_Mission_7::simpleCutScene);
    c.field("goToPoint", &M_Mission_7::goToPoint);
    c.field("carChase", &M_Mission_7::carChase);
    c.field("missionComplete", &M_Mission_7::missionComplete);
    c.field("mission7Status", &M_Mission_7::mission7Status);
    describeMission(c);
}

void M_Mission_7::onStart() {
    steps::startTask(*this, missionStart, "missionStart");
}

// The argument is ignored, so any car will do. The answer is true at status 2 alone: once the
// point is reached the status is 3, and getting into another car cannot skip the chase.
bool M_Mission_7::WaitsForCar(bool) const {
    return mission7Status == static_cast<int32_t>(Mission7Status::gotoCar);
}

void M_Mission_7::TaskisCompleted() {
    const int32_t s = mission7Status++;
    if (s == -1) return steps::startTask(*this, missionStart, "missionStart");
    GamePlayUI* ui = scr::screen("M_Mission_7");
    if (!ui) return;
    switch (static_cast<Mission7Status>(s)) {
    case Mission7Status::Start:
        scr::briefingOver(*this, *ui, kBriefing, missionStart, simpleCutScene, "simpleCutScene");
        break;
    case Mission7Status::SimpleCutScene:
        // The cut scene's panel goes first, then the fight buttons come up, and the sprint change
        // follows as it alters that set.
        scr::hide(*ui, &GamePlayUI::cutScenePanal);
        scr::showFightButtons(*ui);
        scr::sprintInsteadOfEyeFire(*ui);
        steps::nextTask(*this, simpleCutScene, goToPoint, "goToPoint");
        break;
    case Mission7Status::gotoCar:
        steps::nextTask(*this, goToPoint, carChase, "carChase");
        break;
    case Mission7Status::CarChase:
        scr::thirdPersonCamera(*ui);
        steps::endMission(*this, missionComplete, "missionComplete"); // the chase stays on
        break;
    default:
        break;
    }
}
