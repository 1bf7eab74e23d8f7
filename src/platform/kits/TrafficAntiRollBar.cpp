/*
 * Compares the suspension travel of two wheels each physics step and applies opposite forces to
 * the body at the wheels, in proportion to the difference. Equal travel gives no force.
 */
#include "platform/kits/TrafficAntiRollBar.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <algorithm>

namespace fc {

void TrafficAntiRollBar::describe(ClassBuilder<TrafficAntiRollBar>& c) {
    c.field("wheelLeft", &TrafficAntiRollBar::wheelLeft);
    c.field("wheelRight", &TrafficAntiRollBar::wheelRight);
    c.field("antiRoll", &TrafficAntiRollBar::antiRoll);
}

float TrafficAntiRollBar::travel(const WheelCollider& wheel) {
    WheelHit hit;
    // A wheel off the ground, or one without suspension travel, counts as hanging free.
    if (!wheel.GetGroundHit(hit) || wheel.suspensionDistance <= 0) return 1;
    const Transform& t = wheel.transform();
    const Vec3 hub = t.transformPoint(wheel.center);
    const float below = glm::dot(hub - hit.point, t.up());
    // With radius 0.35 and suspensionDistance 0.2, ground 0.45 below the hub gives 0.1 / 0.2 =
    // 0.5.
    return std::clamp((below - wheel.radius) / wheel.suspensionDistance, 0.0f, 1.0f);
}

void TrafficAntiRollBar::onPhysicsStep() {
    WheelCollider* l = wheelLeft.get();
    WheelCollider* r = wheelRight.get();
    if (!l || !r) return;
    Rigidbody* body = gameObject().getComponentInParent<Rigidbody>();
    if (!body || body->isKinematic) return;
    // Left 0.2 and right 0.7 give -0.5 * 6000 = -3000: the left side is pushed up by 3000 and the
    // right side down. A wheel in the air gets no force.
    const float force = (travel(*l) - travel(*r)) * antiRoll;
    const Vec3 up = body->transform().up();
    if (l->isGrounded()) body->AddForceAtPosition(up * -force, l->transform().position());
    if (r->isGrounded()) body->AddForceAtPosition(up * force, r->transform().position());
}

} // namespace fc
