#pragma once
// One rotational degree of freedom about `axis`; the angle is that of this body relative
// to the connected one, positive by the right-hand rule about the axis, zero at the pose
// it was connected in.
#include "platform/physics/Joint.h"

namespace fc {

class HingeJoint : public Joint {
    FC_COMPONENT(HingeJoint, fc::Joint)
public:
    bool useLimits = true;
    float lowLimit = -45; // degrees
    float highLimit = 45; // degrees

    // The current angle in degrees (0 while not connected).
    float angle() const;

    Quat frameRotation() const override;
    std::unique_ptr<btTypedConstraint> createConstraint(btRigidBody& a, btRigidBody& b,
                                                        const JointFrames& f) const override;
    void setFrames(btTypedConstraint& c, const JointFrames& f) const override;
    void applyLimits(btTypedConstraint& c) const override;
};

} // namespace fc
