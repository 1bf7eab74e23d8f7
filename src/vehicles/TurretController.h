#pragma once
// An armed vehicle's turret: each physics step while active, the base turns towards the
// point the aiming camera looks at (within its side limits) and the barrel lifts or dips
// towards it (within its up and down limits), both at `turnRate` degrees a second.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <cstdint>

class TurretController : public fc::Component {
    FC_COMPONENT(TurretController, fc::Component)
public:
    bool turretActive = false;
    fc::Handle<fc::GameObject> cam;          // the aiming camera object
    fc::Handle<fc::GameObject> cameraTarget; // what the orbit camera follows
    fc::Vec3 lookPos{0};
    int32_t lookPosMaxDistance = 20;             // units along the camera's forward
    float turnRate = 30;                         // degrees per second
    fc::Handle<fc::GameObject> lookPosTransform; // the "LookPos" marker, made at start
    fc::Handle<fc::GameObject> baseTurret;
    fc::Vec3 initialBaseRotation{0}; // local Euler degrees at start
    bool limitRotation = true;
    float leftLimit = 60, rightLimit = 60; // degrees either side of the vehicle's forward
    fc::Handle<fc::GameObject> barrelTurret;
    fc::Vec3 initialBarrelRotation{0};
    float upLimit = 60, downLimit = 5; // degrees above and below the base's forward

    // One step of aiming at the camera's point.
    void Aim(float dt);
    // The base's wanted local direction for an aim point in its parent's frame.
    fc::Vec3 BaseDirection(const fc::Vec3& localAim) const;
    // The barrel's wanted local direction for an aim point in the base's frame.
    fc::Vec3 BarrelDirection(const fc::Vec3& localAim) const;

    void onStart() override;
    void onPhysicsStep() override;
};
