#pragma once
// Switches the player between the armoured vehicles tagged "Vehicles" with two keys: the
// orbit camera follows the selected one's turret and only that one takes the controls.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <cstdint>
#include <string>
#include <vector>

class VehiclesManager : public fc::Component {
    FC_COMPONENT(VehiclesManager, fc::Component)
public:
    std::string vehiclesTag = "Vehicles";
    std::string nextVehicle = "NextVehicle";         // key C
    std::string previousVehicle = "PreviousVehicle"; // key V
    std::vector<fc::Handle<fc::GameObject>> vehicles;
    int32_t vehicleIndex = 0;
    fc::Handle<fc::GameObject> cam; // the orbit camera

    // Selects vehicle `index`; nothing (logged) when there is no such vehicle.
    void Select(int32_t index);
    void onStart() override;
    void onFrame() override;
};
