/*
 * Draws one index at start and, on Destroy, removes the driver object that the index points to,
 * leaving the list itself alone.
 */
#include "vehicles/DriverSelector.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

void DriverSelector::describe(fc::ClassBuilder<DriverSelector>& c) {
    c.field("drivers", &DriverSelector::drivers);
    c.field("selectedDriver", &DriverSelector::selectedDriver);
    c.op("Destroy", &DriverSelector::Destroy);
}

void DriverSelector::onStart() {
    selectedDriver = engine().random().range(0, 2); // 0 or 1
}

void DriverSelector::Destroy() {
    // The index is checked against the list before use: with one driver and a draw of 1, 1 >= 1
    // logs and returns.
    if (selectedDriver < 0 || static_cast<size_t>(selectedDriver) >= drivers.size() ||
        !drivers[static_cast<size_t>(selectedDriver)]) {
        fc::logError(gameObject().name + ": DriverSelector has no driver " +
                     std::to_string(selectedDriver) + "; nothing is removed");
        return;
    }
    engine().destroy(drivers[static_cast<size_t>(selectedDriver)].get());
}
