#pragma once
// A simulated body: the colliders on its object and below it form its shape. Dynamic
// bodies write their transforms after each step; kinematic ones follow their transforms.
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace fc {

struct BodyRec;
class PhysicsWorld;

class Rigidbody : public Component {
    FC_COMPONENT(Rigidbody, fc::Component)
public:
    float mass = 1;
    float drag = 0;            // linear damping, 1/s
    float angularDrag = 0.05f; // angular damping, 1/s
    bool useGravity = true;
    bool isKinematic = false;
    int32_t constraints = FreezeNone; // RigidbodyConstraints bits
    bool continuousCollision = false;
    // Local centre of mass; computed from the colliders while automaticCenterOfMass is set.
    Vec3 centerOfMass{0};
    bool automaticCenterOfMass = true;

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const; // radians per second, world axes
    void setAngularVelocity(const Vec3& w);
    float speed() const;
    // Sets a fixed local centre of mass (turns the automatic one off).
    void setCenterOfMass(const Vec3& local);
    Vec3 worldCenterOfMass() const;
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `position`, falling off linearly to zero at `radius` (measured to the
    // body's bounds; radius 0 means no fall-off). The push direction is taken from a point
    // `upwardsModifier` below the explosion, which lifts bodies.
    void AddExplosionForce(float force, const Vec3& position, float radius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);
    // Kinematic motion: moves the body (and its transform) to the pose.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    bool isSleeping() const;
    void Sleep();
    void WakeUp();

    void onEnable() override;
    void onDisable() override;

    BodyRec* rec() const { return rec_; }

private:
    friend class PhysicsWorld;
    BodyRec* rec_ = nullptr;
};

} // namespace fc
