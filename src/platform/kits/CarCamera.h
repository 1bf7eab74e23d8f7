#pragma once
// The car camera rig: stands behind and above its target car along the car's heading, looks
// at a point ahead of it that runs further out with speed, and pulls in front of a wall
// between the car and itself. Both the place and the view ease, so a rig moved somewhere
// else (to where the previous view was) glides in behind the car instead of jumping.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>

namespace fc {

class CarCamera : public Component {
    FC_COMPONENT(CarCamera, fc::Component)
public:
    Handle<GameObject> car;          // the target car
    float distance = 6.5f;           // metres behind the car
    float height = 2.6f;             // metres above the car's origin
    float lookHeight = 1.2f;         // the view aims this high above the point ahead
    float lookAhead = 3;             // metres ahead of the car at rest
    float lookAheadPerSpeed = 0.25f; // more metres ahead per metre a second
    float followRate = 4;            // the eases' rates, per second
    float clearance = 0.4f;          // kept off a wall in between
    int32_t wallMask = 1 << 0 | 1 << 8 | 1 << 9;

    // Where the rig wants to stand and look now, walls considered.
    void desiredPose(Vec3& position, Quat& rotation) const;
    void onFrame() override;
};

} // namespace fc
