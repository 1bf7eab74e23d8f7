#pragma once
// The four-wheel drive of the armoured vehicles: steering wheels turn with the sideways
// input, driven wheels get the motor force while below top speed, the space key brakes.
// The armoured helper hands it to the player (UserControl) and takes it back.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace fc {
class AudioSource;
class Rigidbody;
class WheelCollider;
} // namespace fc

class VehiclesAntiStuckSystem;

struct wheel {
    fc::Handle<fc::WheelCollider> wheelC;
    fc::Handle<fc::GameObject> wheelT;
    float motorTorque = 1;
    bool steering = true;
    float steeringAngle = 20;
    fc::Handle<VehiclesAntiStuckSystem> antiStuck;
    static void describe(fc::RecordBuilder<wheel>& r);
};

class VehicleController : public fc::Component {
    FC_COMPONENT(VehicleController, fc::Component)
public:
    bool controlVehicle = false;
    fc::Vec3 centerOfMass{0, -1, 0};
    std::vector<wheel> wheels;
    float maxBrakeTorque = 1000;
    float motorForce = 1500;
    float topSpeed = 150; // km/h
    float currentSpeed = 0;
    float m_horizontalInput = 0, m_verticalInput = 0;
    fc::Handle<fc::AudioSource> aSource;

    void UserControl();
    void DisableUserControl();
    // 1 + speed / top speed; 1 when the top speed is 0.
    float EnginePitch() const;

    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;

private:
    void armWeapons(bool on);
    fc::Handle<fc::Rigidbody> rb_;
};
