#pragma once
// Drives a traffic car's body along what its TrafficCarAI asks: each physics step it eases
// the body's ground speed toward `targetSpeed` (within `acceleration` and `braking`), kills
// sideways slip and turns the body toward `targetPoint`, steering the front wheels to match.
// The body stays dynamic on its wheels, so pushes, crashes and blasts move it; once the AI
// is off or knocked off, the driver only holds the brakes. Wheel models follow the wheels.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace fc {

class Animator;
class GameObject;
class Rigidbody;
class TrafficAntiRollBar;
class TrafficCarAI;
class WheelCollider;

class TrafficCarDriver : public Component {
    FC_COMPONENT(TrafficCarDriver, fc::Component)
public:
    std::vector<Handle<WheelCollider>> wheels;            // the first two steer
    std::vector<Handle<GameObject>> wheelModels;          // drawn at the wheels, by index
    std::vector<Handle<TrafficAntiRollBar>> antiRollBars; // front first
    float acceleration = 3;                               // metres per second² speeding up
    float braking = 7;                                    // metres per second² slowing down
    float sideGrip = 12;            // metres per second² of sideways slip it takes out
    float steerGain = 2.5f;         // degrees a second of turn per degree off the target
    float maxYawRate = 70;          // degrees per second
    float wheelBase = 2.6f;         // metres, for the front wheels' angle
    float maxSteerAngle = 35;       // degrees
    float holdBrakeTorque = 1500;   // N*m on each wheel while it stands or is not driving
    Handle<Animator> seatedDriver;  // the person at the wheel
    std::string seatedBool = "Sit"; // the driver's animator bool that seats it

    // Sets the body rolling forward at `speed` (m/s) at the next physics step, as traffic
    // would be where it appears; the body is not touched before (that would make the
    // physics world rebuild its lists once per car put down instead of once a step).
    void launch(float speed) { launch_ = speed; }

    void onEnable() override;
    void onPhysicsStep() override;
    void onFrame() override;

private:
    void holdBrakes();
    Handle<Rigidbody> body_;
    Handle<TrafficCarAI> ai_;
    bool seated_ = false;
    float launch_ = 0;
};

} // namespace fc
