#pragma once
// A ball joint whose swing stays in an elliptic cone around `axis` and whose twist about
// that axis stays within ±twistLimit; angles are measured from the connected pose.
#include "platform/physics/Joint.h"

namespace fc {

class ConeTwistJoint : public Joint {
    FC_COMPONENT(ConeTwistJoint, fc::Joint)
public:
    float swing1Limit = 45; // degrees, swing about secondaryAxis
    float swing2Limit = 45; // degrees, swing about axis × secondaryAxis
    float twistLimit = 20;  // degrees, either way

    Quat frameRotation() const override;
    std::unique_ptr<btTypedConstraint> createConstraint(btRigidBody& a, btRigidBody& b,
                                                        const JointFrames& f) const override;
    void setFrames(btTypedConstraint& c, const JointFrames& f) const override;
    void applyLimits(btTypedConstraint& c) const override;
};

} // namespace fc
