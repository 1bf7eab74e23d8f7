/*
 * Finds the physics body of the vehicle a wheel belongs to, keeping the controller it found for
 * later calls.
 */
#include "vehicles/VehiclesAntiStuckSystem.h"

#include "platform/physics/Rigidbody.h"
#include "vehicles/VehicleController.h"

void VehiclesAntiStuckSystem::describe(fc::ClassBuilder<VehiclesAntiStuckSystem>& c) {
    c.field("vehicleController", &VehiclesAntiStuckSystem::vehicleController);
}

fc::Rigidbody* VehiclesAntiStuckSystem::ownerBody() {
    if (!vehicleController)
        if (auto* v = gameObject().getComponentInParent<VehicleController>())
            vehicleController = v->handleAs<VehicleController>();
    VehicleController* v = vehicleController.get();
    // The search for the body starts from the controller's object, not the wheel's; null when
    // there is no controller.
    return v ? v->gameObject().getComponentInParent<fc::Rigidbody>() : nullptr;
}
