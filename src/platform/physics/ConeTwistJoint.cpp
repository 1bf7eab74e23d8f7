/*
 * Maps the joint's swing and twist limits onto Bullet's cone-twist constraint. The constraint is
 * created from two joint frames, which setFrames() can replace later, while applyLimits() sets the
 * angles separately. The casts rely on receiving the constraint type that createConstraint()
 * makes.
 */
#include "platform/physics/ConeTwistJoint.h"

#include "platform/physics/PhysicsWorldImpl.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

namespace fc {

void ConeTwistJoint::describe(ClassBuilder<ConeTwistJoint>& c) {
    c.field("swing1Limit", &ConeTwistJoint::swing1Limit);
    c.field("swing2Limit", &ConeTwistJoint::swing2Limit);
    c.field("twistLimit", &ConeTwistJoint::twistLimit);
}

Quat ConeTwistJoint::frameRotation() const {
    return basisFor(axis, secondaryAxis, false);
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::createConstraint(btRigidBody& a, btRigidBody& b,
                                                                    const JointFrames& f) const {
    return std::make_unique<btConeTwistConstraint>(a, b, jointFrameA(f), jointFrameB(f));
}

void ConeTwistJoint::setFrames(btTypedConstraint& c, const JointFrames& f) const {
    static_cast<btConeTwistConstraint&>(c).setFrames(jointFrameA(f), jointFrameB(f));
}

void ConeTwistJoint::applyLimits(btTypedConstraint& c) const {
    auto& j = static_cast<btConeTwistConstraint&>(c);
    // Bullet's frame: twist about X, swing span 1 about Z, swing span 2 about Y (our
    // secondary axis).
    auto span = [](float degrees) { return glm::radians(std::clamp(degrees, 0.0f, 179.0f)); };
    // The swings cross over: swing2Limit becomes Bullet's span 1 and swing1Limit its span 2.
    // Clamping turns -5 degrees into 0 and 200 into 179.
    const float s1 = span(swing2Limit), s2 = span(swing1Limit), tw = span(twistLimit);
    // Compared in radians after clamping, so 200 and 179 count as the same limit.
    if (j.getSwingSpan1() != s1 || j.getSwingSpan2() != s2 || j.getTwistSpan() != tw)
        j.setLimit(s1, s2, tw);
}

} // namespace fc
