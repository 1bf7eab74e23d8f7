/*
 * Schedules Disable by its name, so the string passed to invoke has to stay the same as the op
 * name in describe.
 */
#include "display/AutoDisable.h"

#include "platform/core/GameObject.h"

void AutoDisable::describe(fc::ClassBuilder<AutoDisable>& c) {
    c.field("SecondsToDisable", &AutoDisable::SecondsToDisable);
    c.op("Disable", &AutoDisable::Disable);
}

void AutoDisable::onStart() {
    invoke("Disable", SecondsToDisable);
}

void AutoDisable::Disable() {
    gameObject().setActive(false);
}
