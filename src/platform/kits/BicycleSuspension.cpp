/*
 * Measures each frame how far the rear wheel's contact point sits below the wheel's origin, turns
 * that into a compression, and tilts the swing arm by it.
 */
#include "platform/kits/BicycleSuspension.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/WheelCollider.h"

#include <algorithm>

namespace fc {

void BicycleSuspension::describe(ClassBuilder<BicycleSuspension>& c) {
    using T = BicycleSuspension;
    c.field("rearWheel", &T::rearWheel);
    c.field("swingArm", &T::swingArm);
    c.field("maxAngle", &T::maxAngle);
    c.field("compression", &T::compression);
}

void BicycleSuspension::onFrame() {
    const WheelCollider* w = rearWheel.get();
    if (!w) return;
    WheelHit hit;
    // Stays 0 when the wheel is off the ground or has no suspension travel, which also avoids a
    // division by zero.
    compression = 0;
    if (w->GetGroundHit(hit) && w->suspensionDistance > 0) {
        const Vec3 local = w->transform().inverseTransformPoint(hit.point);
        // With radius 0.35, distance 0.2 and contact 0.45 below, travel is 0.5, compression 0.5
        // and the arm turns -6 degrees.
        const float travel = (-local.y - w->radius) / w->suspensionDistance;
        compression = std::clamp(1 - travel, 0.0f, 1.0f);
    }
    if (GameObject* arm = swingArm.get()) {
        Vec3 e = arm->transform().localEulerAngles();
        e.x = -compression * maxAngle;
        arm->transform().setLocalEulerAngles(e);
    }
}

} // namespace fc
