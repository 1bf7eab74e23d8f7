/*
 * Works out a wanted pose from the car's level heading, its forward speed and a ray cast against
 * walls, then eases the rig's own transform toward it. desiredPose changes nothing in the scene
 * and onFrame applies its result, so the only thing carried from frame to frame is the transform.
 */
#include "platform/kits/CarCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace fc {

void CarCamera::describe(ClassBuilder<CarCamera>& c) {
    c.field("car", &CarCamera::car);
    c.field("distance", &CarCamera::distance);
    c.field("height", &CarCamera::height);
    c.field("lookHeight", &CarCamera::lookHeight);
    c.field("lookAhead", &CarCamera::lookAhead);
    c.field("lookAheadPerSpeed", &CarCamera::lookAheadPerSpeed);
    c.field("followRate", &CarCamera::followRate);
    c.field("clearance", &CarCamera::clearance);
    c.field("wallMask", &CarCamera::wallMask);
}

void CarCamera::desiredPose(Vec3& position, Quat& rotation) const {
    GameObject* target = car.get();
    if (!target) {
        position = transform().position();
        rotation = transform().rotation();
        return;
    }
    const Transform& t = target->transform();
    Vec3 heading = t.forward();
    heading.y = 0;
    heading = normalizedOrZero(heading);
    // A car pointing straight up or down has no level heading, so the world's forward axis stands
    // in.
    if (heading == Vec3(0)) heading = kForward;
    const Rigidbody* body = target->getComponentInParent<Rigidbody>();
    // Reversing counts as 0, so the view point never comes nearer than lookAhead. At 20 m/s the
    // defaults give 3 + 0.25 * 20 = 8 m.
    const float speed = body ? std::max(0.0f, glm::dot(body->velocity(), heading)) : 0.0f;
    const Vec3 focus = t.position() + kUp * lookHeight;
    position = t.position() - heading * distance + kUp * height;
    // A wall between the car and the rig: stand in front of it.
    const Vec3 toRig = position - focus;
    const float length = glm::length(toRig);
    RaycastHit hit;
    PhysicsWorld& physics = engine().service<PhysicsWorld>();
    const bool blocked =
        body ? physics.raycastIgnoring(*body, focus, toRig, hit, length,
                                       static_cast<uint32_t>(wallMask), QueryTriggers::Ignore)
             : physics.raycast(focus, toRig, hit, length, static_cast<uint32_t>(wallMask),
                               QueryTriggers::Ignore);
    // Dividing by length turns metres into a share of toRig: a hit at 3 m on a 6.65 m line leaves
    // 2.6 / 6.65, about 0.39 of it. The floor of 0 keeps the rig from passing beyond the focus
    // when the wall is nearer than clearance.
    if (blocked) position = focus + toRig * (std::max(0.0f, hit.distance - clearance) / length);
    const Vec3 ahead =
        t.position() + heading * (lookAhead + lookAheadPerSpeed * speed) + kUp * lookHeight;
    rotation = lookRotation(ahead - position);
}

void CarCamera::onFrame() {
    if (!car) return;
    Vec3 p;
    Quat q;
    desiredPose(p, q);
    const float dt = time().deltaTime;
    // Capped at 1 so a long frame lands on the wanted rotation and does not swing past it.
    const float k = std::min(1.0f, followRate * dt);
    transform().setPositionAndRotation(easeToward(transform().position(), p, followRate, dt),
                                       glm::slerp(transform().rotation(), q, k));
}

} // namespace fc
