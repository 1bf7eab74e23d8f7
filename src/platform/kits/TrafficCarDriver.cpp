/*
 * Moves a traffic car by setting its body's velocity and yaw directly from the speed and point its
 * AI chose. The wheels get no motor torque: they supply brakes when standing and a steering angle
 * matched to the turn. Without an active AI on a lane the brakes are held and the body is left to
 * the physics. Each frame the wheel models are laid over the colliders.
 */
#include "platform/kits/TrafficCarDriver.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/kits/TrafficAntiRollBar.h"
#include "platform/kits/TrafficCarAI.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace fc {

void TrafficCarDriver::describe(ClassBuilder<TrafficCarDriver>& c) {
    c.field("wheels", &TrafficCarDriver::wheels);
    c.field("wheelModels", &TrafficCarDriver::wheelModels);
    c.field("antiRollBars", &TrafficCarDriver::antiRollBars);
    c.field("acceleration", &TrafficCarDriver::acceleration);
    c.field("braking", &TrafficCarDriver::braking);
    c.field("sideGrip", &TrafficCarDriver::sideGrip);
    c.field("steerGain", &TrafficCarDriver::steerGain);
    c.field("maxYawRate", &TrafficCarDriver::maxYawRate);
    c.field("wheelBase", &TrafficCarDriver::wheelBase);
    c.field("maxSteerAngle", &TrafficCarDriver::maxSteerAngle);
    c.field("holdBrakeTorque", &TrafficCarDriver::holdBrakeTorque);
    c.field("seatedDriver", &TrafficCarDriver::seatedDriver);
    c.field("seatedBool", &TrafficCarDriver::seatedBool);
}

void TrafficCarDriver::onEnable() {
    if (auto* b = gameObject().getComponent<Rigidbody>()) body_ = b->handleAs<Rigidbody>();
    if (auto* a = gameObject().getComponent<TrafficCarAI>()) ai_ = a->handleAs<TrafficCarAI>();
    // Makes onFrame() set the seated pose again after each enable.
    seated_ = false;
}

// Leaves the body's velocity alone, so a knocked-off car slides or rolls to rest under physics.
// The first two wheels are the steering pair and are set straight.
void TrafficCarDriver::holdBrakes() {
    for (size_t i = 0; i < wheels.size(); ++i)
        if (WheelCollider* w = wheels[i].get()) {
            w->motorTorque = 0;
            w->brakeTorque = holdBrakeTorque;
            if (i < 2) w->steerAngle = 0;
        }
}

void TrafficCarDriver::onPhysicsStep() {
    Rigidbody* body = body_.get();
    if (!body || body->isKinematic || !body->isActiveAndEnabled()) return;
    TrafficCarAI* ai = ai_.get();
    if (!ai || !ai->isActiveAndEnabled() || !ai->onLane()) {
        holdBrakes();
        return;
    }
    const float dt = time().deltaTime;
    Vec3 fwd = transform().forward();
    fwd.y = 0;
    fwd = normalizedOrZero(fwd);
    // A car pointing straight up or down has no heading on the ground, so it is left alone.
    if (fwd == Vec3(0)) return;
    // A one-time starting speed: applied along the heading, then cleared so that later steps do
    // not repeat it.
    if (launch_ > 0) {
        body->setVelocity(fwd * launch_);
        body->setAngularVelocity(Vec3(0));
        launch_ = 0;
    }
    const Vec3 v = body->velocity();
    const Vec3 right{fwd.z, 0, -fwd.x};
    const float forwardSpeed = glm::dot(v, fwd);
    const float target = ai->targetSpeed;
    // Gaining speed uses `acceleration`; slowing down, or stopping a backward roll, uses
    // `braking`. A rate of 4 and a step of 0.02 s change the speed by at most 0.08 m/s.
    const float rate = target > forwardSpeed && forwardSpeed >= 0 ? acceleration : braking;
    const float newForward =
        forwardSpeed + std::clamp(target - forwardSpeed, -rate * dt, rate * dt);
    const float side = glm::dot(v, right);
    // Takes off sideways speed by at most sideGrip * dt and stops at zero, so a hard shove still
    // slides the car for a while.
    const float newSide = side - std::clamp(side, -sideGrip * dt, sideGrip * dt);
    // The vertical speed is kept, leaving gravity and the springs to work.
    body->setVelocity(fwd * newForward + right * newSide + Vec3(0, v.y, 0));

    // Turn toward the target point; a car that barely rolls barely turns.
    Vec3 to = ai->targetPoint - transform().position();
    to.y = 0;
    // The signed angle from the heading to the target: facing +z, a point on +x gives +90, to the
    // right.
    const float offDegrees =
        glm::degrees(std::atan2(fwd.z * to.x - fwd.x * to.z, glm::dot(fwd, to)));
    // Full turning from 3 m/s up; at 1.5 m/s half of it.
    const float rolling = std::clamp(std::abs(newForward) / 3.0f, 0.0f, 1.0f);
    const float yawRate =
        std::clamp(offDegrees * steerGain, -maxYawRate, maxYawRate) * rolling; // + turns right
    const Vec3 w = body->angularVelocity();
    // Yaw alone is replaced, so the body can still roll and pitch on its suspension.
    body->setAngularVelocity({w.x, glm::radians(yawRate), w.z});

    // The wheel angle that fits this yaw rate on a car of this wheelBase: 2.5 metres, 30 degrees
    // per second and 5 m/s give about 15 degrees. The floor of 1 m/s keeps the division from
    // blowing up near standstill.
    const float steer = glm::degrees(
        std::atan(wheelBase * glm::radians(yawRate) / std::max(1.0f, std::abs(newForward))));
    // Both must be near zero, so the brakes do not bite while the car is still slowing or about to
    // pull away.
    const bool standing = target < 0.05f && std::abs(newForward) < 0.3f;
    for (size_t i = 0; i < wheels.size(); ++i)
        if (WheelCollider* wc = wheels[i].get()) {
            wc->motorTorque = 0;
            wc->brakeTorque = standing ? holdBrakeTorque : 0;
            if (i < 2) wc->steerAngle = std::clamp(steer, -maxSteerAngle, maxSteerAngle);
        }
}

void TrafficCarDriver::onFrame() {
    if (!seated_) {
        // Tried every frame until the animator is active, then done once.
        if (Animator* a = seatedDriver.get(); a && a->isActiveAndEnabled()) {
            a->setBool(seatedBool, true);
            seated_ = true;
        }
    }
    // Models and wheels pair up by index; extras in the longer list are ignored.
    const size_t n = std::min(wheels.size(), wheelModels.size());
    for (size_t i = 0; i < n; ++i) {
        WheelCollider* w = wheels[i].get();
        GameObject* m = wheelModels[i].get();
        if (!w || !m || !w->isActiveAndEnabled()) continue;
        Vec3 p;
        Quat q;
        w->GetWorldPose(p, q);
        m->transform().setPositionAndRotation(p, q);
    }
}

} // namespace fc
