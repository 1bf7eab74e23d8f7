/*
 * Casts a fan of rays from the wheel each frame, takes the deepest intrusion into the wheel's
 * original radius and eases the collider's radius toward the original plus that depth. onCreate
 * must record the original radius before onFrame starts changing it, since both the depth and the
 * target are measured from it. A subclass supplies the body whose colliders the rays skip.
 */
#include "vehicles/AntiStuck.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <algorithm>

void AntiStuck::describe(fc::ClassBuilder<AntiStuck>& c) {
    using T = AntiStuck;
    c.field("enable", &T::enable);
    c.field("wheelModel", &T::wheelModel);
    c.field("raysNumber", &T::raysNumber);
    c.field("raysMaxAngle", &T::raysMaxAngle);
    c.field("wheelWidth", &T::wheelWidth);
    c.field("correctionSpeed", &T::correctionSpeed);
    c.field("orgRadius", &T::orgRadius);
}

fc::WheelCollider* AntiStuck::wheel() {
    if (!wheel_)
        if (auto* w = gameObject().getComponent<fc::WheelCollider>())
            wheel_ = w->handleAs<fc::WheelCollider>();
    return wheel_.get();
}

void AntiStuck::onCreate() {
    if (fc::WheelCollider* w = wheel()) orgRadius = w->radius;
}

float AntiStuck::Push() {
    fc::WheelCollider* w = wheel();
    if (!w || raysNumber <= 0) return 0; // no rays, no directions
    const fc::Transform& t = w->transform();
    const fc::Vec3 centre = wheelModel ? wheelModel->transform().position() : t.position();
    const fc::Vec3 up = t.up(), right = t.right();
    const fc::Quat steer = fc::angleAxis(w->steerAngle, up);
    const fc::Vec3 side = steer * right * (wheelWidth * 0.5f);
    const fc::Vec3 origins[3] = {centre, centre + side, centre - side};
    const float radius = w->radius;
    // Angles turn from up about the wheel's right axis, so 90 is straight ahead and the fan is
    // centred there. With 180 and 36 it runs from 0 (up) to 180 (down) in steps of 5; a
    // raysMaxAngle of 90 would run from 45 to 135.
    const float first = (180 - raysMaxAngle) / 2,
                step = raysMaxAngle / static_cast<float>(raysNumber);
    fc::PhysicsWorld& physics = engine().service<fc::PhysicsWorld>();
    fc::Rigidbody* owner = ownerBody();
    float push = 0;
    // The end is included, so 36 steps give 37 directions, and three origins make 111 rays a
    // wheel.
    for (int32_t i = 0; i <= raysNumber; ++i) {
        const fc::Vec3 dir =
            steer * (fc::angleAxis(first + step * static_cast<float>(i), right) * up);
        for (const fc::Vec3& from : origins) {
            fc::RaycastHit hit;
            const bool found =
                owner ? physics.raycastIgnoring(*owner, from, dir, hit, radius, fc::kAllLayers,
                                                fc::QueryTriggers::Ignore)
                      : physics.raycast(from, dir, hit, radius, fc::kAllLayers,
                                        fc::QueryTriggers::Ignore);
            // Measured against the wheel's own radius: against the grown one, the press would
            // feed on itself and the wheel would never stop growing.
            if (found) push = std::max(push, orgRadius - hit.distance);
        }
    }
    // With an original radius of 0.4, a hit at 0.3 gives 0.1. A hit at 0.45, reached by a wheel
    // grown to 0.5, gives less than nothing and leaves the starting 0.
    return push;
}

void AntiStuck::onFrame() {
    if (!enable) return;
    fc::WheelCollider* w = wheel();
    if (!w) return;
    const float push = Push();
    // At a speed of 10 and a 0.02 s frame the radius covers a fifth of the gap to its target. The
    // cap at 1 keeps a long frame from overshooting. With no push the same step shrinks the wheel
    // back.
    w->radius +=
        (push + orgRadius - w->radius) * std::min(1.0f, time().deltaTime * correctionSpeed);
}
