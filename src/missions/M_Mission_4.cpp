/*
 * Runs three bomb tasks in a fixed order between a plane drop and the end task. The bombs are all
 * made visible for the briefing, reduced to the first one when the cut scene ends, and then
 * brought back one by one as their turn comes. onStart also marks the restricted building,
 * whatever layer and tag the scene gave it.
 */
#include "missions/M_Mission_4.h"

#include "missions/MissionScreen.h"
#include "missions/MissionSteps.h"

namespace scr = missionscreen;
namespace steps = missionsteps;

void M_Mission_4::describe(fc::ClassBuilder<M_Mission_4>& c) {
    c.field("missionStart", &M_Mission_4::missionStart);
    c.field("startCutScene", &M_Mission_4::startCutScene);
    c.field("diffuseBomb1", &M_Mission_4::diffuseBomb1);
    c.field("diffuseBomb2", &M_Mission_4::diffuseBomb2);
    c.field("diffuseBomb3", &M_Mission_4::diffuseBomb3);
    c.field("endMission", &M_Mission_4::endMission);
    c.field("building", &M_Mission_4::building);
    c.field("mission4Status", &M_Mission_4::mission4Status);
    describeMission(c);
}

void M_Mission_4::onStart() {
    steps::startTask(*this, missionStart, "missionStart");
    // The building is optional: without it the mission runs with nothing marked.
    if (fc::GameObject* b = building.get()) {
        b->setLayer(0);
        b->tag = "Finish";
    }
}

void M_Mission_4::TaskisCompleted() {
    const int32_t s = mission4Status++;
    if (s == -1) return steps::startTask(*this, missionStart, "missionStart");
    GamePlayUI* ui = scr::screen("M_Mission_4");
    if (!ui) return;
    switch (static_cast<Mission4Status>(s)) {
    case Mission4Status::Start:
        // Shown before the cut scene starts, so that they are in place from its first moment. The
        // list holds pointers, so the loop reads the handles in the fields themselves.
        for (const auto* bomb : {&diffuseBomb1, &diffuseBomb2, &diffuseBomb3})
            steps::showTask(*bomb);
        scr::briefingOver(*this, *ui, kBriefing, missionStart, startCutScene, "startCutScene");
        break;
    case Mission4Status::StartCutScene:
        // The first bomb is left visible because it is the next task.
        steps::hideTask(diffuseBomb2);
        steps::hideTask(diffuseBomb3);
        scr::dropAfter(*this, *ui, startCutScene, diffuseBomb1, "diffuseBomb1");
        break;
    case Mission4Status::DiffuseBomb1:
        steps::nextTask(*this, diffuseBomb1, diffuseBomb2, "diffuseBomb2");
        break;
    case Mission4Status::DiffuseBomb2:
        steps::nextTask(*this, diffuseBomb2, diffuseBomb3, "diffuseBomb3");
        break;
    case Mission4Status::DiffuseBomb3:
        steps::endAfter(*this, diffuseBomb3, endMission, "endMission");
        break;
    default:
        break;
    }
}
