/*
 * Wraps Bullet's hinge constraint: it is created from two joint frames, can have them replaced,
 * and takes its limits in a separate step. Fields and angle() use degrees while Bullet works in
 * radians, so values are converted on the way in and out.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/physics/PhysicsWorldImpl.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

namespace fc {
void HingeJoint::describe(ClassBuilder<HingeJoint>& c) {
    c.field("useLimits", &HingeJoint::useLimits);
    c.field("lowLimit", &HingeJoint::lowLimit);
    c.field("highLimit", &HingeJoint::highLimit);
}

Quat HingeJoint::frameRotation() const {
    return basisFor(axis, secondaryAxis, true);
}

std::unique_ptr<btTypedConstraint> HingeJoint::createConstraint(btRigidBody& a, btRigidBody& b,
                                                                const JointFrames& f) const {
    return std::make_unique<btHingeConstraint>(a, b, jointFrameA(f), jointFrameB(f));
}

void HingeJoint::setFrames(btTypedConstraint& c, const JointFrames& f) const {
    static_cast<btHingeConstraint&>(c).setFrames(jointFrameA(f), jointFrameB(f));
}

void HingeJoint::applyLimits(btTypedConstraint& c) const {
    auto& h = static_cast<btHingeConstraint&>(c);
    if (!useLimits) {
        // Bullet reads low > high as "no limit".
        h.setLimit(1, -1);
        return;
    }
    // Sorted because a low above the high would switch the limits off: 30 and -10 become the range
    // -10 to 30.
    const float lo = glm::radians(std::min(lowLimit, highLimit));
    const float hi = glm::radians(std::max(lowLimit, highLimit));
    if (h.getLowerLimit() != lo || h.getUpperLimit() != hi) h.setLimit(lo, hi);
}

float HingeJoint::angle() const {
    // Without a constraint the result is 0, which a caller cannot tell from a hinge at its zero
    // angle.
    if (!rec() || !rec()->constraint) return 0;
    return glm::degrees(static_cast<btHingeConstraint&>(*rec()->constraint).getHingeAngle());
}

} // namespace fc
