/*
 * Ends a level after a delay: Init schedules CompleteMission by the same string that describe
 * registers, so the two must be renamed together.
 */
#include "missions/M_MissionEnd.h"

#include "level/EventManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void M_MissionEnd::describe(fc::ClassBuilder<M_MissionEnd>& c) {
    c.field("timeToComplete", &M_MissionEnd::timeToComplete);
    c.op("Init", &M_MissionEnd::Init);
    c.op("CompleteMission", &M_MissionEnd::CompleteMission);
}

void M_MissionEnd::Init() {
    invoke("CompleteMission", timeToComplete);
}

void M_MissionEnd::CompleteMission() {
    // The hub is looked up when the delay has run out, not in Init.
    if (EventManager* hub = EventManager::Instance())
        hub->CompleteMission();
    else
        fc::logError(gameObject().name + ": no EventManager to complete the mission on");
}
