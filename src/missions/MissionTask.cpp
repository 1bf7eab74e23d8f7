/*
 * Shows one shooting target at a time and keeps a capped count of vans. onStart shows the target
 * at taskCounter, and UpdateTask swaps it for the next; both do nothing unless isShootingTask is
 * set.
 */
#include "missions/MissionTask.h"

#include "level/LevelSetupHelpers.h"

void MissionTask::describe(fc::ClassBuilder<MissionTask>& c) {
    c.field("navigationTarget", &MissionTask::navigationTarget);
    c.field("isShootingTask", &MissionTask::isShootingTask);
    c.field("shootingTasks", &MissionTask::shootingTasks);
    c.field("taskCounter", &MissionTask::taskCounter);
    c.field("resetPos", &MissionTask::resetPos);
    c.field("newPos", &MissionTask::newPos);
    c.field("vanFreezTask", &MissionTask::vanFreezTask);
    c.field("vans", &MissionTask::vans);
    c.field("currentVanIndex", &MissionTask::currentVanIndex);
    c.field("completeObj", &MissionTask::completeObj);
    c.op("UpdateTask", &MissionTask::UpdateTask);
    c.op("UpdateVans", &MissionTask::UpdateVans);
}

static void showAt(const std::vector<fc::Handle<fc::GameObject>>& list, int32_t index, bool on) {
    if (fc::GameObject* o = levelsetup::at(list, index)) o->setActive(on);
}

void MissionTask::onStart() {
    if (isShootingTask) showAt(shootingTasks, taskCounter, true);
}

void MissionTask::UpdateTask() {
    if (!isShootingTask) return;
    showAt(shootingTasks, taskCounter, false);
    // With 3 targets the counter goes 0, 1, 2, 3; at 3 the last target is off and no other comes
    // on.
    ++taskCounter;
    showAt(shootingTasks, taskCounter, true); // none past the last
}

void MissionTask::UpdateVans() {
    // Stops at the size of the list, one past the last index: with 2 vans it goes 0, 1, 2 and
    // stays at 2.
    if (currentVanIndex < static_cast<int32_t>(vans.size())) ++currentVanIndex;
}
