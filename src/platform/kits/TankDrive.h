#pragma once
// The tank kit's drive: while on, it pushes its `tank`'s body along the tank's heading with
// the forward axis and turns it about its up axis with the sideways axis, below a top speed.
// Put it under the tank's control object; the kit's camera is a CarCamera aimed at the tank.
#include "platform/core/Component.h"

#include <string>

namespace fc {

class TankDrive : public Component {
    FC_COMPONENT(TankDrive, fc::Component)
public:
    Handle<GameObject> tank;
    std::string throttleAxis = "MoveVertical";
    std::string steerAxis = "MoveHorizontal";
    float force = 12;    // acceleration per unit of throttle, m/s²
    float turnRate = 60; // degrees per second at full steering
    float topSpeed = 8;  // m/s along the heading
    void onPhysicsStep() override;
};

} // namespace fc
