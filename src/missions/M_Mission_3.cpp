/*
 * Moves from the briefing to the plane drop, the fight and the end, one report at a time. Unlike
 * the other tasks, killEnemys is touched in two steps: it is shown along with the briefing and
 * started only when the cut scene has ended.
 */
#include "missions/M_Mission_3.h"

#include "missions/MissionScreen.h"
#include "missions/MissionSteps.h"

namespace scr = missionscreen;
namespace steps = missionsteps;

void M_Mission_3::describe(fc::ClassBuilder<M_Mission_3>& c) {
    c.field("missionStart", &M_Mission_3::missionStart);
    c.field("simpleCutScene", &M_Mission_3::simpleCutScene);
    c.field("killEnemys", &M_Mission_3::killEnemys);
    c.field("missionComplete", &M_Mission_3::missionComplete);
    c.field("mission3Status", &M_Mission_3::mission3Status);
    describeMission(c);
}

void M_Mission_3::onStart() {
    steps::startTask(*this, missionStart, "missionStart");
}

void M_Mission_3::TaskisCompleted() {
    // The increment comes before the work because a task may report while it is being started;
    // that nested call must find the new status. After the opening it would read 1, not 0 again.
    const int32_t s = mission3Status++;
    if (s == -1) return steps::startTask(*this, missionStart, "missionStart");
    GamePlayUI* ui = scr::screen("M_Mission_3");
    if (!ui) return;
    switch (static_cast<Mission3Status>(s)) {
    case Mission3Status::Start:
        scr::briefingOver(*this, *ui, kBriefing, missionStart, simpleCutScene, "simpleCutScene");
        steps::showTask(killEnemys); // standing by, started after the drop
        break;
    case Mission3Status::SimpleCutScene:
        scr::dropAfter(*this, *ui, simpleCutScene, killEnemys, "killEnemys");
        break;
    case Mission3Status::KillEnemys:
        steps::endAfter(*this, killEnemys, missionComplete, "missionComplete");
        break;
    default:
        break;
    }
}
