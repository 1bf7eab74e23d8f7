/*
 * Counts kills from Init until the task is disabled and reports once the count is reached.
 */
#include "missions/M_DestroyCars.h"

#include "level/IMission.h"
#include "missions/KillListener.h"

void M_DestroyCars::describe(fc::ClassBuilder<M_DestroyCars>& c) {
    c.field("carsToDestroy", &M_DestroyCars::carsToDestroy);
    c.field("destroyedCars", &M_DestroyCars::destroyedCars);
    c.op("Init", &M_DestroyCars::Init);
    c.op("EnemyKilled", &M_DestroyCars::EnemyKilled);
}

void M_DestroyCars::Init() {
    listenForKills(this, true);
}

void M_DestroyCars::EnemyKilled() {
    ++destroyedCars;
    // With carsToDestroy at 3 the third kill reports; at 0 the first one does.
    if (destroyedCars >= carsToDestroy)
        missions::reportCompleted(missions::nearest(gameObject()), gameObject(), "nearest");
}

void M_DestroyCars::onDisable() {
    listenForKills(this, false);
}
