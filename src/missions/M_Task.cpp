/*
 * Exposes the shared task flags by name; Init is virtual, so the bound call reaches the override.
 */
#include "missions/M_Task.h"

void M_Task::describe(fc::ClassBuilder<M_Task>& c) {
    c.field("taskStarted", &M_Task::taskStarted);
    c.field("taskCompleted", &M_Task::taskCompleted);
    c.field("taskFailed", &M_Task::taskFailed);
    c.field("taskTime", &M_Task::taskTime);
    c.op("Init", &M_Task::Init);
}
