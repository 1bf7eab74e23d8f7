#pragma once
// Joins this object's Rigidbody to another body, or to the world when `connectedBody` was
// never set. Anchors are in each object's local space. The constraint exists while the
// component is enabled and both bodies are live; losing the connected body removes it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Rigidbody.h"

#include <memory>

class btTypedConstraint;
class btRigidBody;

namespace fc {

struct JointRec;

// Constraint frames in Bullet body space (relative to each body's centre of mass).
struct JointFrames {
    Vec3 positionA{0};
    Quat rotationA{1, 0, 0, 0};
    Vec3 positionB{0};
    Quat rotationB{1, 0, 0, 0};
};

class Joint : public Component {
    FC_COMPONENT(Joint, fc::Component)
public:
    Handle<Rigidbody> connectedBody;
    Vec3 anchor{0}; // in this object's local space
    // In the connected body's local space (world space without one); taken from the pose
    // at the first connection while autoConfigureConnectedAnchor is set.
    Vec3 connectedAnchor{0};
    bool autoConfigureConnectedAnchor = true;
    Vec3 axis{1, 0, 0};           // local; the hinge axis or the twist axis
    Vec3 secondaryAxis{0, 1, 0};  // local; the zero-angle reference (hinge) or swing axis
    bool enableCollision = false; // between the two joined bodies

    // Whether the constraint is in the world now.
    bool isConnected() const;

    void onEnable() override;
    void onDisable() override;

    // ---- for the physics world ---------------------------------------------------------
    // The constraint frame in this object's space, in Bullet's convention for the kind.
    virtual Quat frameRotation() const = 0;
    virtual std::unique_ptr<btTypedConstraint> createConstraint(btRigidBody& a, btRigidBody& b,
                                                                const JointFrames& f) const = 0;
    virtual void setFrames(btTypedConstraint& c, const JointFrames& f) const = 0;
    virtual void applyLimits(btTypedConstraint& c) const = 0;
    JointRec* rec() const { return rec_; }
    // An orthonormal frame with `axis` as its first column (or its last), the secondary
    // axis made orthogonal to it.
    static Quat basisFor(const Vec3& axis, const Vec3& secondary, bool axisLast);
    // Takes the connected frame from the current poses (once, unless reset).
    void configure(const Transform* connected);
    bool configured() const { return configured_; }
    // Whether the joint was made for a connected body (then it never falls back to the world).
    bool wantsBody() const { return wantsBody_; }
    // Frames for the bodies' current centres of mass; `connected` null means the world.
    JointFrames frames(const Transform* connected, const Vec3& comA, const Vec3& comB) const;

private:
    friend class PhysicsWorld;
    JointRec* rec_ = nullptr;
    bool configured_ = false;
    bool wantsBody_ = false;
    Quat connectedRotation_{1, 0, 0, 0};
};

} // namespace fc
