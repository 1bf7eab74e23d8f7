#pragma once
// The bicycle's rider logic, on whoever rides it (the bicycle's own rider, or the hero while
// riding): pedals the rear wheel from the throttle axis and pedals, steers the front wheel,
// brakes, and keeps the bicycle balanced, leaning its frame into turns by speed.
#include "platform/core/Component.h"

#include <string>

namespace fc {

class Ragdoll;
class Rigidbody;
class WheelCollider;

class BicycleRider : public Component {
    FC_COMPONENT(BicycleRider, fc::Component)
public:
    Handle<GameObject> bicycle; // the bicycle's root, with its rigid body
    Handle<WheelCollider> frontWheel, rearWheel;
    Handle<GameObject> leanPivot; // the frame that leans into turns
    Handle<GameObject> cameraPoint, leftHandTarget, rightHandTarget, leftLegTarget, rightLegTarget;
    Handle<Ragdoll> ragdoll;
    Handle<GameObject> joint;
    bool rideOn = true;
    float distanceToPoint = 50;
    std::string throttleAxis = "MoveVertical", steerAxis = "MoveHorizontal";
    std::string gasButton = "CarGas", reverseButton = "CarReverse", brakeButton = "CarBrake";
    float pedalTorque = 160; // N*m at the rear wheel at full throttle
    float brakeTorque = 500;
    float maxSpeed = 9;    // metres a second the rider can pedal to
    float steerAngle = 28; // degrees of the front wheel at full lock
    float steerRate = 5;   // per second
    float maxLean = 22;    // degrees into a turn at speed
    float leanRate = 4;    // per second
    float throttle = 0, steer = 0, lean = 0;
    bool braking = false;

    // What the helper hands a new rider from the bicycle's own: targets, ragdoll, settings.
    void copySettings(const BicycleRider& from);
    Rigidbody* body() const;
    // Metres a second along the bicycle's heading.
    float forwardSpeed() const;

    void onDisable() override;
    void onPhysicsStep() override;
};

} // namespace fc
