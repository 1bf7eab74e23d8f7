#pragma once
// One wheel of a vehicle: put it on an object at or below the Rigidbody of the chassis.
// The suspension hangs down from the wheel object's position (plus center) along the
// chassis' down axis by up to suspensionDistance.
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace fc {

struct WheelRec;
class PhysicsWorld;

class WheelCollider : public Component {
    FC_COMPONENT(WheelCollider, fc::Component)
public:
    Vec3 center{0};
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    float frictionSlip = 1.5f;  // grip: friction impulse per unit of suspension load
    float rollInfluence = 0.1f; // 0 keeps side forces at the chassis' centre height
    float motorTorque = 0;      // N*m, positive drives forward
    float brakeTorque = 0;      // N*m
    float steerAngle = 0;       // degrees, positive turns right

    bool isGrounded() const { return grounded_; }
    // Revolutions per minute of the wheel.
    float rpm() const { return rpm_; }
    bool GetGroundHit(WheelHit& hit) const;
    // Centre and rotation of the wheel model (steering and rolling included).
    void GetWorldPose(Vec3& position, Quat& rotation) const;

    void onEnable() override;
    void onDisable() override;

    WheelRec* rec() const { return rec_; }

private:
    friend class PhysicsWorld;
    WheelRec* rec_ = nullptr;
    bool grounded_ = false;
    float rpm_ = 0;
};

} // namespace fc
