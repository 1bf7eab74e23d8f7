/*
 * Runs the mission as a chain of tasks. onStart clears the screen and starts the opening; from
 * then on a report to TaskisCompleted closes the step that was running and starts the one after
 * it. The status field is the only record of progress, so a stray report would skip a step.
 */
#include "missions/M_Mission_1.h"

#include "missions/MissionScreen.h"
#include "missions/MissionSteps.h"

namespace scr = missionscreen;
namespace steps = missionsteps;

void M_Mission_1::describe(fc::ClassBuilder<M_Mission_1>& c) {
    c.field("missionStart", &M_Mission_1::missionStart);
    c.field("cutScene", &M_Mission_1::cutScene);
    c.field("killGangsters", &M_Mission_1::killGangsters);
    c.field("missionEnd", &M_Mission_1::missionEnd);
    c.field("newPos", &M_Mission_1::newPos);
    c.field("hitEffects", &M_Mission_1::hitEffects);
    c.field("status", &M_Mission_1::status);
    describeMission(c);
}

void M_Mission_1::onStart() {
    if (GamePlayUI* ui = scr::screen("M_Mission_1")) {
        scr::hide(*ui, &GamePlayUI::MainPanel);
        ui->HideAllControls();
        scr::hide(*ui, &GamePlayUI::crossHair);
        scr::hide(*ui, &GamePlayUI::crossHairPoint);
    }
    if (fc::GameObject* fx = hitEffects.get()) fx->setActive(true);
    // Started last, because the opening reports at once: the chain can already move on inside this
    // call, and the hiding above would then undo what the briefing shows.
    steps::startTask(*this, missionStart, "missionStart");
}

void M_Mission_1::TaskisCompleted() {
    // s is the step that has just ended, while status already names the next one: with 0 the
    // opening is over and status reads 1 before the cut scene starts.
    const int32_t s = status++;
    if (s == -1) return steps::startTask(*this, missionStart, "missionStart");
    GamePlayUI* ui = scr::screen("M_Mission_1");
    if (!ui) return;
    switch (static_cast<Mission1Status>(s)) {
    case Mission1Status::Start:
        scr::briefingOver(*this, *ui, kBriefing, missionStart, cutScene, "cutScene");
        break;
    case Mission1Status::CutScene:
        scr::placeHero(*ui, newPos, "M_Mission_1.newPos");
        scr::fightControls(*ui);
        scr::pulse(*ui, &GamePlayUI::AttackButton);
        scr::fightCamera(*ui);
        steps::nextTask(*this, cutScene, killGangsters, "killGangsters");
        break;
    case Mission1Status::KillGangsters:
        scr::thirdPersonCamera(*ui);
        steps::endAfter(*this, killGangsters, missionEnd, "missionEnd");
        break;
    default:
        break;
    }
}
