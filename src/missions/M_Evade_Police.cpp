/*
 * Reports to the mission on the root when CompleteTask is called. Nothing here measures the
 * distance or the times, so they do not decide the end.
 */
#include "missions/M_Evade_Police.h"

#include "level/IMission.h"

void M_Evade_Police::describe(fc::ClassBuilder<M_Evade_Police>& c) {
    c.field("policeCar", &M_Evade_Police::policeCar);
    c.field("distance", &M_Evade_Police::distance);
    c.field("calculateFarTime", &M_Evade_Police::calculateFarTime);
    c.field("calculateNearTime", &M_Evade_Police::calculateNearTime);
    c.op("Init", &M_Evade_Police::Init);
    c.op("CompleteTask", &M_Evade_Police::CompleteTask);
}

void M_Evade_Police::CompleteTask() {
    missions::reportCompleted(missions::onRoot(gameObject()), gameObject(), "root");
}
