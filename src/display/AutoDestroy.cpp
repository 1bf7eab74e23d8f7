/*
 * Leaves the wait to the engine's delayed destroy, so the component keeps no timer; a negative
 * time counts as 0.
 */
#include "display/AutoDestroy.h"

#include "platform/core/Engine.h"

#include <algorithm>

void AutoDestroy::describe(fc::ClassBuilder<AutoDestroy>& c) {
    c.field("SecondsToDestroy", &AutoDestroy::SecondsToDestroy);
}

void AutoDestroy::onStart() {
    engine().destroy(&gameObject(), std::max(SecondsToDestroy, 0.0f));
}
