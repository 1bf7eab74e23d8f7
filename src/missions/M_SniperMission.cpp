/*
 * Counts kills heard through the listener that Init adds and onDisable removes, and reports to the
 * root when the count is met.
 */
#include "missions/M_SniperMission.h"

#include "level/IMission.h"
#include "missions/KillListener.h"

void M_SniperMission::describe(fc::ClassBuilder<M_SniperMission>& c) {
    c.field("numberOfEnemiesToKill", &M_SniperMission::numberOfEnemiesToKill);
    c.field("numberOfEnemiesKilled", &M_SniperMission::numberOfEnemiesKilled);
    c.field("allEnemies", &M_SniperMission::allEnemies);
    c.op("Init", &M_SniperMission::Init);
    c.op("StartTask", &M_SniperMission::StartTask);
    c.op("EnemyKilled", &M_SniperMission::EnemyKilled);
}

void M_SniperMission::Init() {
    listenForKills(this, true);
    invoke("StartTask", kStartDelay);
}

// With 3 to kill, calls 1 and 2 return early, call 3 reports, and call 4 still counts but stops at
// taskCompleted.
void M_SniperMission::EnemyKilled() {
    ++numberOfEnemiesKilled;
    if (numberOfEnemiesKilled < numberOfEnemiesToKill || taskCompleted) return;
    taskCompleted = true;
    missions::reportCompleted(missions::onRoot(gameObject()), gameObject(), "root");
}

void M_SniperMission::onDisable() {
    listenForKills(this, false);
}
