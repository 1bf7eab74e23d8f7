#pragma once
// The helicopter's flight, on its rigid body: with the engine on the rotors spin up and carry
// the weight; the forward axis tilts the nose and flies it, the turn axis yaws and banks, and
// two buttons (or the car pedals) climb and sink. Near the ground with no climb it settles
// level on its skids. With the engine off the rotors spin down and it falls like any body.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <string>

namespace fc {

class AudioSource;
class Rigidbody;

class HelicopterFlight : public Component {
    FC_COMPONENT(HelicopterFlight, fc::Component)
public:
    bool engineOn = false; // the pilot is in
    std::string forwardAxis = "MoveVertical";
    std::string turnAxis = "MoveHorizontal";
    std::string upButton = "HeliUp", downButton = "HeliDown";
    std::string upPedal = "CarGas", downPedal = "CarReverse"; // the touch pedals climb and sink
    Handle<GameObject> mainRotor, tailRotor;                  // spun about local y and local x
    Handle<AudioSource> rotorSound;                           // pitched by rotor speed and speed
    float climbSpeed = 7;     // metres a second with a climb button held
    float forwardSpeed = 24;  // metres a second at full stick
    float turnRate = 75;      // degrees a second of yaw at full stick
    float maxTilt = 16;       // nose-down degrees at full stick; half that in bank
    float response = 1.6f;    // per second: how fast the velocity follows the stick
    float tiltRate = 3;       // per second: how fast the body tilts
    float spinUpRate = 0.7f;  // rotor speed gained or lost per second (0..1)
    float rotorRate = 1500;   // degrees a second of the main rotor at full speed
    float skidDepth = 1.5f;   // metres from the origin down to the skids
    float groundProbe = 0.6f; // metres below the skids that count as landed
    int32_t groundMask = 1 << 0 | 1 << 8 | 1 << 9;
    float rotorSpeed = 0; // 0..1
    bool landed = true;

    // The stick and buttons as read this step (lift: -1 sink .. 1 climb).
    float forwardInput = 0, turnInput = 0, liftInput = 0;

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    Rigidbody* body() const;
    void readInput();
    bool probeGround() const;
    Handle<Rigidbody> rb_;
    float yaw_ = 0, pitch_ = 0, roll_ = 0;
};

} // namespace fc
