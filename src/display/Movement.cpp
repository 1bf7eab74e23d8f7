/*
 * Scales the velocity by the frame time, so the distance covered does not depend on the frame
 * rate.
 */
#include "display/Movement.h"

#include "platform/core/Transform.h"

void Movement::describe(fc::ClassBuilder<Movement>& c) {
    c.field("movementVector", &Movement::movementVector);
}

void Movement::onFrame() {
    transform().translate(movementVector * time().deltaTime);
}
