/*
 * Eases the object's heading toward the target in each physics step; without a target it does
 * nothing.
 */
#include "display/LookAt.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

void LookAt::describe(fc::ClassBuilder<LookAt>& c) {
    c.field("Target", &LookAt::Target);
    c.op("SetTarget", &LookAt::SetTarget);
}

void LookAt::onStart() {
    if (!Target) invoke("SetTarget", 10);
}

void LookAt::onPhysicsStep() {
    if (!Target) return;
    fc::Transform& t = transform();
    fc::Vec3 d = Target->transform().position() - t.position();
    // Measured before the height is dropped, so a target 6 units straight up passes here and is
    // caught by the second test.
    if (glm::length(d) <= kNearDistance) return;
    d.y = 0;
    if (glm::length(d) < 1e-5f) return; // straight above or below: no heading to turn to
    // Each step covers a share of the angle that is left, so the turn slows as it closes in: at
    // 0.02 s a step, 90 degrees shrinks by 1.8.
    t.setRotation(glm::slerp(t.rotation(), fc::lookRotation(d), time().deltaTime));
}
