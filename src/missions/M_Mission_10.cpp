/*
 * Runs ten tasks in a row from a table instead of a switch. The opening's report only moves
 * mission10Status from 0 to 1; the chain then rests until StartPhoneCutScene starts the first
 * task. After that a report to TaskisCompleted hands over from one table entry to the next, and
 * the last entry hands over to the end task. The guards on phoneCalled_ keep the status and the
 * running task in step.
 */
#include "missions/M_Mission_10.h"

#include "missions/MissionSteps.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace steps = missionsteps;

void M_Mission_10::describe(fc::ClassBuilder<M_Mission_10>& c) {
    c.field("missionStart", &M_Mission_10::missionStart);
    c.field("simpleCutScene", &M_Mission_10::simpleCutScene);
    c.field("simpleCutScene2", &M_Mission_10::simpleCutScene2);
    c.field("simpleCutScene3", &M_Mission_10::simpleCutScene3);
    c.field("goToEnemyBase", &M_Mission_10::goToEnemyBase);
    c.field("destroyCars", &M_Mission_10::destroyCars);
    c.field("killEnemy", &M_Mission_10::killEnemy);
    c.field("killEnemy2", &M_Mission_10::killEnemy2);
    c.field("killEnemy3", &M_Mission_10::killEnemy3);
    c.field("goToBossLocation", &M_Mission_10::goToBossLocation);
    c.field("BossFight", &M_Mission_10::BossFight);
    c.field("missionComplete", &M_Mission_10::missionComplete);
    c.field("mission10Status", &M_Mission_10::mission10Status);
    describeMission(c);
    c.op("StartPhoneCutScene", &M_Mission_10::StartPhoneCutScene);
}

// Entry i belongs to status i + 1, so adding or moving a task means changing this list,
// Mission10Status and kSteps together. The table is built from the handles on every call.
std::array<M_Mission_10::Step, M_Mission_10::kSteps> M_Mission_10::chain() const {
    return {{{simpleCutScene, "simpleCutScene"},
             {simpleCutScene2, "simpleCutScene2"},
             {simpleCutScene3, "simpleCutScene3"},
             {goToEnemyBase, "goToEnemyBase"},
             {destroyCars, "destroyCars"},
             {killEnemy, "killEnemy"},
             {killEnemy2, "killEnemy2"},
             {killEnemy3, "killEnemy3"},
             {goToBossLocation, "goToBossLocation"},
             {BossFight, "BossFight"}}};
}

void M_Mission_10::onStart() {
    steps::startTask(*this, missionStart, "missionStart");
}

void M_Mission_10::StartPhoneCutScene() {
    // Tested before the status, so a repeated trigger is harmless at any later step and is logged
    // as information, not as an error.
    if (phoneCalled_) return fc::logInfo(gameObject().name + ": the phone call came already");
    if (mission10Status != static_cast<int32_t>(Mission10Status::SimpleCutScene))
        return fc::logError(gameObject().name +
                            ": M_Mission_10 phone call before its opening; ignored");
    phoneCalled_ = true;
    // The opening is hidden here because its own report starts no task and leaves it as it was.
    steps::hideTask(missionStart);
    steps::startTask(*this, simpleCutScene, "simpleCutScene");
}

void M_Mission_10::TaskisCompleted() {
    constexpr int32_t kFirst = static_cast<int32_t>(Mission10Status::SimpleCutScene);
    if (mission10Status == kFirst && !phoneCalled_) {
        // Nothing runs before the call: a report now would put the chain out of step.
        fc::logError(gameObject().name +
                     ": M_Mission_10 got a report before its phone call; ignored");
        return;
    }
    const int32_t s = mission10Status++;
    if (s == -1) return steps::startTask(*this, missionStart, "missionStart");
    // Status 0 is the opening's report, after which the wait for the call begins. From 11 on the
    // end task has its turn and a report starts nothing.
    if (s < kFirst || s >= kFirst + static_cast<int32_t>(kSteps)) return;
    const auto tasks = chain();
    const size_t done = static_cast<size_t>(s - kFirst);
    // s = 1 gives done = 0, a step from simpleCutScene to simpleCutScene2. s = 10 gives done = 9,
    // and as 10 < 10 fails, BossFight goes to the end task below.
    if (done + 1 < kSteps)
        return steps::nextTask(*this, tasks[done].task, tasks[done + 1].task,
                               tasks[done + 1].field);
    steps::endAfter(*this, tasks[done].task, missionComplete, "missionComplete");
}
