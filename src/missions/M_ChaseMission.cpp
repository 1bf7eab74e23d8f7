/*
 * Listens for kills from Init until the task is disabled, but the count never ends the chase: only
 * CompleteTask reports to the mission on the root.
 */
#include "missions/M_ChaseMission.h"

#include "level/IMission.h"
#include "missions/KillListener.h"

void M_ChaseMission::describe(fc::ClassBuilder<M_ChaseMission>& c) {
    c.field("point", &M_ChaseMission::point);
    c.field("target", &M_ChaseMission::target);
    c.field("enemyToKill", &M_ChaseMission::enemyToKill);
    c.field("currentKilled", &M_ChaseMission::currentKilled);
    c.field("taskTitle", &M_ChaseMission::taskTitle);
    c.op("Init", &M_ChaseMission::Init);
    c.op("ShowTask", &M_ChaseMission::ShowTask);
    c.op("CompleteTask", &M_ChaseMission::CompleteTask);
    c.op("EnemyKilled", &M_ChaseMission::EnemyKilled);
}

void M_ChaseMission::Init() {
    listenForKills(this, true);
    invoke("ShowTask", kShowDelay);
}

void M_ChaseMission::CompleteTask() {
    missions::reportCompleted(missions::onRoot(gameObject()), gameObject(), "root");
}

void M_ChaseMission::onDisable() {
    // Ends the subscription made in Init, so a disabled task no longer counts kills.
    listenForKills(this, false);
}
