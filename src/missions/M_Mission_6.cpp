/*
 * Takes the hero through three fights in a row and closes with a cut scene that plays without him.
 * TaskisCompleted makes the hand-overs and also changes the screen around them: fight controls
 * before the first fight, everything hidden before the closing scene, and the third-person camera
 * before the end task.
 */
#include "missions/M_Mission_6.h"

#include "missions/MissionScreen.h"
#include "missions/MissionSteps.h"

namespace scr = missionscreen;
namespace steps = missionsteps;

void M_Mission_6::describe(fc::ClassBuilder<M_Mission_6>& c) {
    c.field("missionStart", &M_Mission_6::missionStart);
    c.field("simpleCutScene", &M_Mission_6::simpleCutScene);
    c.field("killEnemy", &M_Mission_6::killEnemy);
    c.field("killEnemy2", &M_Mission_6::killEnemy2);
    c.field("killEnemy3", &M_Mission_6::killEnemy3);
    c.field("endCutScene", &M_Mission_6::endCutScene);
    c.field("missionComplete", &M_Mission_6::missionComplete);
    c.field("hitEffects", &M_Mission_6::hitEffects);
    c.field("mission6Status", &M_Mission_6::mission6Status);
    describeMission(c);
}

void M_Mission_6::onStart() {
    steps::startTask(*this, missionStart, "missionStart");
    if (fc::GameObject* fx = hitEffects.get()) fx->setActive(true);
}

void M_Mission_6::TaskisCompleted() {
    const int32_t s = mission6Status++;
    if (s == -1) return steps::startTask(*this, missionStart, "missionStart");
    GamePlayUI* ui = scr::screen("M_Mission_6");
    if (!ui) return;
    switch (static_cast<Mission6Status>(s)) {
    case Mission6Status::Start:
        scr::briefingOver(*this, *ui, kBriefing, missionStart, simpleCutScene, "simpleCutScene");
        break;
    case Mission6Status::SimpleCutScene:
        // The controls are set before the sprint change below, which adjusts them and has to have
        // the last word.
        scr::fightControls(*ui);
        steps::nextTask(*this, simpleCutScene, killEnemy, "killEnemy");
        scr::sprintInsteadOfEyeFire(*ui);
        break;
    case Mission6Status::KillEnemy:
        steps::nextTask(*this, killEnemy, killEnemy2, "killEnemy2");
        break;
    case Mission6Status::KillEnemy2:
        steps::nextTask(*this, killEnemy2, killEnemy3, "killEnemy3");
        break;
    case Mission6Status::KillEnemy3:
        // The screen is cleared and the hero hidden before endCutScene starts, so that neither
        // shows in its first moment.
        ui->DeactivateBlackIn();
        ui->HideAllControls();
        scr::showHero(*ui, false);
        steps::nextTask(*this, killEnemy3, endCutScene, "endCutScene");
        break;
    case Mission6Status::EndCutScene:
        steps::hideTask(killEnemy); // the hero stays hidden to the end
        scr::thirdPersonCamera(*ui);
        // endMission takes no finished task, unlike endAfter, so endCutScene is not handed over to
        // it here.
        steps::endMission(*this, missionComplete, "missionComplete");
        break;
    default:
        break;
    }
}
