#pragma once
// Drives a car on its WheelColliders from three inputs (throttle, steering, brake), put on
// the chassis object (its Rigidbody there or above). Whoever drives writes the inputs: the
// player's controls or CarAiController. Each physics step turns them into wheel torques and
// steer angles; each frame the wheel models follow their colliders and the engine sound's
// pitch follows the speed. With the can-control switch off, inputs are ignored and the car
// holds its brakes; with the engine off it gets no drive torque.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace fc {

class AudioSource;
class Rigidbody;
class WheelCollider;

struct CarWheel {
    Handle<WheelCollider> collider;
    Handle<GameObject> model; // optional mesh placed on the collider's pose each frame
    bool steer = false;       // turned by the steering input
    bool drive = false;       // gets motor torque
    static void describe(RecordBuilder<CarWheel>& r);
};

class CarController : public Component {
    FC_COMPONENT(CarController, fc::Component)
public:
    // Empty at start: every WheelCollider below the car, front ones (local z > 0) steering and
    // rear ones driving (all driving when none sits behind the centre).
    std::vector<CarWheel> wheels;
    // Given to the Rigidbody at start, in its local frame: low, so hard braking and sharp
    // turns do not tip the car.
    Vec3 centerOfMass{0, -0.5f, 0};
    float maxMotorTorque = 1200; // N*m per driven wheel at full throttle
    float maxBrakeTorque = 4000; // N*m per wheel at full brake (and while not controllable)
    float maxSteerAngle = 30;    // degrees at full steering
    float topSpeed = 120;        // km/h; no forward drive torque at or above it
    float reverseSpeed = 25;     // km/h; no reverse drive torque at or above it
    bool canControl = true;      // the can-control switch: off ignores the inputs
    bool engineOn = true;
    float throttleInput = 0;         // -1..1; backwards brakes while rolling forward, then reverses
    float steerInput = 0;            // -1..1, positive right
    float brakeInput = 0;            // 0..1
    float currentSpeed = 0;          // km/h along the car's forward axis (negative reversing)
    Handle<AudioSource> engineSound; // optional; pitch from the speed, stopped with the engine

    // 1 at rest, 2 at top speed (1 when topSpeed is 0).
    float EnginePitch() const;
    void EngineOn();
    void EngineOff();
    // Metres per second along the car's forward axis.
    float forwardSpeed() const;
    Rigidbody* body() const { return body_.get(); }

    void onStart() override;
    void onDisable() override;
    void onPhysicsStep() override;
    void onFrame() override;

private:
    void collectWheels();
    void applyToWheels(float motor, float brake, float steerAngle);

    Handle<Rigidbody> body_;
};

} // namespace fc
