#pragma once
// The tank's drive on two tracks of wheel colliders (skid steering): the sideways input turns
// it on the spot with opposite track torques, the forward input drives both tracks, the
// brake holds them. The armoured helper hands it to the player (UserControl) and back.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace fc {
class AudioSource;
class MeshRenderer;
class Rigidbody;
class WheelCollider;
} // namespace fc

// One track: its wheel colliders, the wheel meshes and the track bones, in the same order.
struct Track {
    bool enable = true;
    std::vector<fc::Handle<fc::WheelCollider>> wheelsCollider;
    std::vector<fc::Handle<fc::GameObject>> wheelsTransform;
    std::vector<fc::Handle<fc::GameObject>> wheelsBones;
    static void describe(fc::RecordBuilder<Track>& r);
};

class TanksController : public fc::Component {
    FC_COMPONENT(TanksController, fc::Component)
public:
    bool controlVehicle = false;
    fc::Vec3 centerOfMass{0, -1, 0}; // local, given to the body at start
    Track leftTrack, rightTrack;
    float maxBrakeTorque = 1000; // N*m
    float motorForce = 1500;     // N*m per unit of input
    float topSpeed = 20;         // km/h: no drive torque at or above it
    float currentSpeed = 0;      // km/h
    // The track meshes whose texture scrolls with their track's second wheel.
    fc::Handle<fc::MeshRenderer> rightTracksMat, leftTracksMat;
    float trackSpeed = 50; // kept for the scene; nothing reads it
    fc::Handle<fc::Rigidbody> rb;
    float m_horizontalInput = 0, m_verticalInput = 0;
    float leftTrackSpeed = 0, rightTrackSpeed = 0; // torque for each track
    fc::Handle<fc::AudioSource> aSource;

    void UserControl();
    void DisableUserControl();
    void GetInput();
    // Track torques and brake from the inputs and the speed (what each frame does).
    void Drive(bool braking);
    // speed / top speed × 2 + 1; 1 when the top speed is 0.
    float EnginePitch() const;

    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;

private:
    void applyTrack(const Track& t, float motor, float brake) const;
    void scrollTrack(const Track& t, fc::MeshRenderer* mesh, float dt) const;
    void updateWheelPoses(const Track& t) const;
};
