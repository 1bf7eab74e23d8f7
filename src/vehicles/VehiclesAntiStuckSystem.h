#pragma once
// The anti-stuck of a VehicleController's wheel: its rays ignore that vehicle.
#include "vehicles/AntiStuck.h"

class VehicleController;

class VehiclesAntiStuckSystem : public AntiStuck {
    FC_COMPONENT(VehiclesAntiStuckSystem, AntiStuck)
public:
    fc::Handle<VehicleController> vehicleController; // found in the parents when empty

protected:
    fc::Rigidbody* ownerBody() override;
};
