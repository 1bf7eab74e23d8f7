/*
 * Moves the plane Speed units per second along its forward axis: at 2 and a 0.02 s step, 0.04 a
 * step.
 */
#include "vehicles/AirPlaneHelper.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

void AirPlaneHelper::describe(fc::ClassBuilder<AirPlaneHelper>& c) {
    c.field("Speed", &AirPlaneHelper::Speed);
}

void AirPlaneHelper::onPhysicsStep() {
    fc::Transform& t = transform();
    t.setPosition(t.position() + t.forward() * (Speed * time().fixedDeltaTime));
}
