/*
 * Turns two input axes into a push along the tank's heading and a set spin about its up axis, once
 * per physics step. A missing tank, a tank without a body or a kinematic body makes the step do
 * nothing.
 */
#include "platform/kits/TankDrive.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace fc {

void TankDrive::describe(ClassBuilder<TankDrive>& c) {
    c.field("tank", &TankDrive::tank);
    c.field("throttleAxis", &TankDrive::throttleAxis);
    c.field("steerAxis", &TankDrive::steerAxis);
    c.field("force", &TankDrive::force);
    c.field("turnRate", &TankDrive::turnRate);
    c.field("topSpeed", &TankDrive::topSpeed);
}

void TankDrive::onPhysicsStep() {
    GameObject* t = tank.get();
    Rigidbody* body = t ? t->getComponent<Rigidbody>() : nullptr;
    if (!body || body->isKinematic) return;
    const Input& in = engine().input();
    const float throttle = in.axis(throttleAxis);
    const float steer = in.axis(steerAxis);
    const Vec3 fwd = t->transform().forward();
    const float along = glm::dot(body->velocity(), fwd);
    // The second test lets opposite throttle brake above top speed: rolling at 9 with topSpeed 8,
    // throttle 1 adds nothing, while throttle -1 gives -9 < 0 and pushes back.
    if (throttle != 0 && (std::abs(along) < topSpeed || along * throttle < 0))
        body->AddForce(fwd * (throttle * force), ForceMode::Acceleration);
    // Turning sets the spin about the up axis: tracks do not drift.
    Vec3 w = body->angularVelocity();
    const Vec3 up = t->transform().up();
    // Replaces just the spin's part along `up`, leaving pitch and roll to the physics. Steer 0.5
    // at turnRate 60 gives 30 degrees, about 0.52 radians, per second.
    w += up * (glm::radians(steer * turnRate) - glm::dot(w, up));
    body->setAngularVelocity(w);
}

} // namespace fc
