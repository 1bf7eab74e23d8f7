/*
 * Logs every trigger entry, whatever the collider, and calls CheckpointActivated when it is set.
 */
#include "missions/Checkpoint.h"

#include "platform/core/Log.h"

void Checkpoint::describe(fc::ClassBuilder<Checkpoint>&) {}

void Checkpoint::onTriggerEnter(fc::Collider&) {
    fc::logInfo("Activate");
    if (CheckpointActivated) CheckpointActivated();
}
