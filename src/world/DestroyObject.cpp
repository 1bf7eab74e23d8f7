/*
 * Schedules the removal of its object at the start; DestroyThis can also be called directly to
 * remove it before the delay ends.
 */
#include "world/DestroyObject.h"

#include "platform/core/Engine.h"

void DestroyObject::describe(fc::ClassBuilder<DestroyObject>& c) {
    c.field("WaitTimeBeforeDestroy", &DestroyObject::WaitTimeBeforeDestroy);
    c.op("DestroyThis", &DestroyObject::DestroyThis);
}

void DestroyObject::onStart() {
    invoke("DestroyThis", WaitTimeBeforeDestroy);
}

void DestroyObject::DestroyThis() {
    engine().destroy(&gameObject());
}
