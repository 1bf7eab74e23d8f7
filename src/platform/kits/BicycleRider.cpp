/*
 * Each physics step turns player input into wheel torques, a steering angle and a frame lean.
 * Throttle and steer are read first, then forward speed decides between braking and pedalling, and
 * the results go to the wheel colliders and the lean pivot. The throttle, braking and forwardSpeed
 * results are also what the crank, skid mark and sound components read. A missing wheel, pivot or
 * body skips its own part and leaves the rest working.
 */
#include "platform/kits/BicycleRider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/kits/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace fc {

void BicycleRider::describe(ClassBuilder<BicycleRider>& c) {
    using T = BicycleRider;
    c.field("bicycle", &T::bicycle);
    c.field("frontWheel", &T::frontWheel);
    c.field("rearWheel", &T::rearWheel);
    c.field("leanPivot", &T::leanPivot);
    c.field("cameraPoint", &T::cameraPoint);
    c.field("leftHandTarget", &T::leftHandTarget);
    c.field("rightHandTarget", &T::rightHandTarget);
    c.field("leftLegTarget", &T::leftLegTarget);
    c.field("rightLegTarget", &T::rightLegTarget);
    c.field("ragdoll", &T::ragdoll);
    c.field("joint", &T::joint);
    c.field("rideOn", &T::rideOn);
    c.field("distanceToPoint", &T::distanceToPoint);
    c.field("throttleAxis", &T::throttleAxis);
    c.field("steerAxis", &T::steerAxis);
    c.field("gasButton", &T::gasButton);
    c.field("reverseButton", &T::reverseButton);
    c.field("brakeButton", &T::brakeButton);
    c.field("pedalTorque", &T::pedalTorque);
    c.field("brakeTorque", &T::brakeTorque);
    c.field("maxSpeed", &T::maxSpeed);
    c.field("steerAngle", &T::steerAngle);
    c.field("steerRate", &T::steerRate);
    c.field("maxLean", &T::maxLean);
    c.field("leanRate", &T::leanRate);
    c.field("throttle", &T::throttle);
    c.field("steer", &T::steer);
    c.field("lean", &T::lean);
    c.field("braking", &T::braking);
}

// Input names, distanceToPoint and the live throttle, steer, lean and braking values are not
// copied, so the receiving rider keeps its own.
void BicycleRider::copySettings(const BicycleRider& f) {
    bicycle = f.bicycle;
    frontWheel = f.frontWheel;
    rearWheel = f.rearWheel;
    leanPivot = f.leanPivot;
    cameraPoint = f.cameraPoint;
    leftHandTarget = f.leftHandTarget;
    rightHandTarget = f.rightHandTarget;
    leftLegTarget = f.leftLegTarget;
    rightLegTarget = f.rightLegTarget;
    ragdoll = f.ragdoll;
    joint = f.joint;
    rideOn = f.rideOn;
    pedalTorque = f.pedalTorque;
    brakeTorque = f.brakeTorque;
    maxSpeed = f.maxSpeed;
    steerAngle = f.steerAngle;
    steerRate = f.steerRate;
    maxLean = f.maxLean;
    leanRate = f.leanRate;
}

Rigidbody* BicycleRider::body() const {
    GameObject* b = bicycle.get();
    return b ? b->getComponent<Rigidbody>() : nullptr;
}

// Signed: negative when rolling backwards, and sideways sliding adds nothing. Without a bicycle or
// rigid body it is 0, which callers can't tell from standing still.
float BicycleRider::forwardSpeed() const {
    const Rigidbody* b = body();
    GameObject* bike = bicycle.get();
    return b && bike ? glm::dot(b->velocity(), bike->transform().forward()) : 0.0f;
}

void BicycleRider::onDisable() {
    // Components that read this rider would otherwise go on seeing the last pedalling or braking
    // state.
    throttle = steer = 0;
    braking = false;
    // The wheel stores its torque, so the last value would otherwise stay set after the rider
    // stops updating it.
    if (WheelCollider* w = rearWheel.get()) w->motorTorque = 0;
}

void BicycleRider::onPhysicsStep() {
    const float dt = time().deltaTime;
    const Input& in = engine().input();
    const float pedals =
        (in.held(gasButton) ? 1.0f : 0.0f) - (in.held(reverseButton) ? 1.0f : 0.0f);
    // Gas and reverse held together cancel out. Axis 0.4 plus gas gives 1.4, clamped to 1.
    throttle = std::clamp(in.axis(throttleAxis) + pedals, -1.0f, 1.0f);
    const float wanted = std::clamp(in.axis(steerAxis), -1.0f, 1.0f);
    // Covers a share of the remaining gap each step: at rate 5 and 0.02 s that is 10%, so from 0
    // toward 1 it goes 0.1, then 0.19. The min stops a long step from overshooting.
    steer += (wanted - steer) * std::min(1.0f, steerRate * dt);
    const float speed = forwardSpeed();
    // Back-pedalling while rolling forward brakes; a bicycle only creeps backwards.
    braking = in.held(brakeButton) || (throttle < 0 && speed > 0.5f);
    // With maxSpeed 9 the backward limit is 1.8 metres a second. At the limit the drive torque is
    // cut but no brake is applied.
    const float limit = throttle >= 0 ? maxSpeed : maxSpeed * 0.2f;
    const bool pedal = !braking && std::abs(speed) < limit;
    if (WheelCollider* w = rearWheel.get()) {
        // Both torques are written every step, zeros included, so letting go of the pedals or
        // brake clears the earlier value.
        w->motorTorque = pedal ? throttle * pedalTorque : 0.0f;
        w->brakeTorque = braking ? brakeTorque : 0.0f;
    }
    if (WheelCollider* w = frontWheel.get()) {
        w->steerAngle = steer * steerAngle;
        w->brakeTorque = braking ? brakeTorque * 0.5f : 0.0f;
    }
    // Balance: the frame leans into the turn by speed and stands up straight when slow.
    const float target = -steer * maxLean * std::min(1.0f, std::abs(speed) / 4);
    // The lean target has the opposite sign to steer and reaches full size at 4 metres a second:
    // steer 1 at speed 2 with maxLean 22 gives -11 degrees.
    lean += (target - lean) * std::min(1.0f, leanRate * dt);
    if (GameObject* p = leanPivot.get()) {
        Vec3 e = p->transform().localEulerAngles();
        e.z = lean;
        p->transform().setLocalEulerAngles(e);
    }
}

} // namespace fc
