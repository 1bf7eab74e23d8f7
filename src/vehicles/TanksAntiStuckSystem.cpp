/*
 * Finds the tank's body by searching from the wheel's object up through its parents.
 */
#include "vehicles/TanksAntiStuckSystem.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void TanksAntiStuckSystem::describe(fc::ClassBuilder<TanksAntiStuckSystem>&) {}

fc::Rigidbody* TanksAntiStuckSystem::ownerBody() {
    return gameObject().getComponentInParent<fc::Rigidbody>();
}
