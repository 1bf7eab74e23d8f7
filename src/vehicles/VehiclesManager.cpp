/*
 * Collects the tagged vehicles at the start, selects a random one, and then steps through the list
 * on two input actions. Select is the one place that hands over control: it sets controlVehicle on
 * the chosen vehicle's controllers and clears it on the others. The list is filled in onStart and
 * not refreshed per frame.
 */
#include "vehicles/VehiclesManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "vehicles/VehicleController.h"

void VehiclesManager::describe(fc::ClassBuilder<VehiclesManager>& c) {
    using T = VehiclesManager;
    c.field("vehiclesTag", &T::vehiclesTag);
    c.field("nextVehicle", &T::nextVehicle);
    c.field("previousVehicle", &T::previousVehicle);
    c.field("vehicles", &T::vehicles);
    c.field("vehicleIndex", &T::vehicleIndex);
    c.field("cam", &T::cam);
    c.op("Select", &T::Select);
}

void VehiclesManager::onStart() {
    vehicles.clear();
    for (fc::GameObject* o : engine().findAllWithTag(vehiclesTag))
        vehicles.push_back(o->handle());
    if (vehicles.empty()) {
        fc::logError(gameObject().name + ": VehiclesManager finds no object tagged '" +
                     vehiclesTag + "'; nothing to select");
        return;
    }
    Select(engine().random().range(0, static_cast<int32_t>(vehicles.size())));
}

void VehiclesManager::Select(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= vehicles.size()) return;
    vehicleIndex = index;
    for (size_t i = 0; i < vehicles.size(); ++i) {
        fc::GameObject* v = vehicles[i].get();
        // A vehicle that is gone keeps its slot, so the indices of the others don't shift.
        if (!v) continue;
        const bool on = static_cast<int32_t>(i) == index;
        for (auto* c : v->getComponentsInChildren<VehicleController>(true))
            c->controlVehicle = on;
    }
}

void VehiclesManager::onFrame() {
    const int32_t n = static_cast<int32_t>(vehicles.size());
    if (n == 0) return;
    const fc::Input& in = engine().input();
    if (in.pressedThisFrame(nextVehicle)) Select((vehicleIndex + 1) % n);
    // Adding n - 1 instead of subtracting 1 keeps the value from going negative: with 3 vehicles,
    // index 0 gives (0 + 2) % 3 = 2.
    if (in.pressedThisFrame(previousVehicle)) Select((vehicleIndex + n - 1) % n);
}
