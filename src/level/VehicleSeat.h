#pragma once
// What the hero's driving hold needs from a drivable vehicle: its seat, its kind, its speed
// and the "a driver is in" switch. The wheel vehicle implements it next to fc::Component;
// the hero finds it in the parents of a "VehicleArea" trigger.
#include "platform/math/Math.h"

#include <cstdint>

namespace fc {
class Transform;
}

class VehicleSeat {
public:
    virtual ~VehicleSeat() = default;
    // Where the driver sits (position and rotation); null places the hero at the vehicle.
    virtual fc::Transform* SeatLocation() = 0;
    // 0 for a car; any other number puts the hero closer on getting out.
    virtual int32_t SeatVehicleType() const = 0;
    virtual fc::Vec3 SeatVelocity() const = 0;
    virtual fc::Vec3 SeatPosition() const = 0;
    virtual void SetDriverIn(bool on) = 0; // the vehicle's IsOn
};
