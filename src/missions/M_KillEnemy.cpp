/*
 * Runs a fight from the kill event. Init subscribes and switches the fighters on, and EnemyKilled
 * counts until the goal, then schedules CompleteTask, which reports to the nearest mission. If a
 * runaway is wanted, kills also schedule ChooseEnemyToRun, which swaps one remaining fighter for
 * the runner. The flags taskCompleted and isOneEnemyRan keep each outcome to a single time.
 */
#include "missions/M_KillEnemy.h"

#include "level/IMission.h"
#include "missions/KillListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

void M_KillEnemy::describe(fc::ClassBuilder<M_KillEnemy>& c) {
    c.field("enemiesToKill", &M_KillEnemy::enemiesToKill);
    c.field("allEnemies", &M_KillEnemy::allEnemies);
    c.field("currentEnemyKilled", &M_KillEnemy::currentEnemyKilled);
    c.field("taskTitle", &M_KillEnemy::taskTitle);
    c.field("isOneEnemyRunAway", &M_KillEnemy::isOneEnemyRunAway);
    c.field("isOneEnemyRan", &M_KillEnemy::isOneEnemyRan);
    c.field("runAwayTarget", &M_KillEnemy::runAwayTarget);
    c.op("Init", &M_KillEnemy::Init);
    c.op("ShowTask", &M_KillEnemy::ShowTask);
    c.op("CompleteTask", &M_KillEnemy::CompleteTask);
    c.op("ChooseEnemyToRun", &M_KillEnemy::ChooseEnemyToRun);
    c.op("EnemyKilled", &M_KillEnemy::EnemyKilled);
}

void M_KillEnemy::Init() {
    // Counting starts here, a second before ShowTask sets taskStarted.
    listenForKills(this, true);
    for (const auto& enemy : allEnemies)
        if (fc::GameObject* o = enemy.get()) o->setActive(true);
    invoke("ShowTask", kShowDelay);
}

void M_KillEnemy::ShowTask() {
    taskStarted = true;
}

void M_KillEnemy::EnemyKilled() {
    ++currentEnemyKilled;
    // With enemiesToKill at 3, the third kill sets the flag and starts the 4 s wait; a fourth only
    // raises the count.
    if (currentEnemyKilled >= enemiesToKill && !taskCompleted) {
        taskCompleted = true;
        invoke("CompleteTask", kCompleteDelay);
    }
    if (isOneEnemyRunAway && !isOneEnemyRan) invoke("ChooseEnemyToRun", kRunAwayDelay);
}

void M_KillEnemy::CompleteTask() {
    missions::reportCompleted(missions::nearest(gameObject()), gameObject(), "nearest");
}

// The runner wears the picked fighter's body material.
static void copyBodyMaterial(const fc::GameObject& from, fc::GameObject& to) {
    const auto* source = from.getComponentInChildren<fc::MeshRenderer>(true);
    auto* target = to.getComponentInChildren<fc::MeshRenderer>(true);
    if (source && target) target->materials = source->materials;
}

void M_KillEnemy::ChooseEnemyToRun() {
    // Two kills within the 2 s delay can schedule this twice; the later call stops here.
    if (isOneEnemyRan) return;
    fc::GameObject* runner = runAwayTarget.get();
    if (!runner) {
        fc::logError(gameObject().name + ": M_KillEnemy.runAwayTarget is missing; nobody runs");
        return;
    }
    std::vector<fc::GameObject*> active;
    for (const auto& enemy : allEnemies)
        if (fc::GameObject* o = enemy.get(); o && o->activeSelf()) active.push_back(o);
    // isOneEnemyRan stays false, so a later kill can try again.
    if (active.empty()) return;
    // The upper bound has to be exclusive for the index to fit: three active fighters give 0, 1 or
    // 2.
    fc::GameObject* picked = active[static_cast<size_t>(
        engine().random().range(0, static_cast<int32_t>(active.size())))];
    // The runner is placed and dressed while the picked fighter is still on, then the two are
    // swapped, so it seems to be the same person.
    runner->transform().setPositionAndRotation(picked->transform().position(),
                                               picked->transform().rotation());
    copyBodyMaterial(*picked, *runner);
    picked->setActive(false);
    runner->setActive(true);
    isOneEnemyRan = true;
}

void M_KillEnemy::onDisable() {
    listenForKills(this, false);
}
