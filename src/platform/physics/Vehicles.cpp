// Wheels: Bullet's raycast vehicle on the chassis body, fed from the wheel components.
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleRaycaster.h"
#include "platform/physics/WheelCollider.h"

#include <cmath>
#include <numbers>

namespace fc {

namespace {

// Where the wheel hangs from, in the chassis' centre-of-mass frame.
btVector3 connectionPoint(const BodyRec& b, const WheelCollider& wc) {
    // Bullet's body frame has its origin at the centre of mass, so com is subtracted on both
    // paths. With com at (0, -0.2, 0), a wheel at local (1, 0, 2) hangs from (1, 0.2, 2).
    const Transform& wt = wc.transform();
    const Transform& bt = b.rb->transform();
    if (wt.parent() == &bt && wt.localScale() == Vec3(1) && bt.localScale() == Vec3(1))
        return toBt(wt.localPosition() + wt.localRotation() * wc.center - b.com);
    // Going through world space takes in scales and any objects between wheel and chassis. Only
    // the chassis' position and rotation are undone, so its scale stays in the result.
    return toBt(glm::inverse(bt.rotation()) * (wt.transformPoint(wc.center) - bt.position()) -
                b.com);
}

} // namespace

void PhysicsWorld::Impl::rebuildVehicle(BodyRec& b) {
    // The world holds a bare pointer to the action, so it is taken out before the vehicle is
    // destroyed. The vehicle in turn points to the raycaster and goes first.
    if (b.vehicle) world->removeAction(b.vehicle.get());
    b.vehicle.reset();
    b.raycaster.reset();
    // A kinematic chassis has no mass for the suspension to carry (Bullet divides by it and
    // the wheels never touch again), so its wheels rest until it is dynamic.
    if (b.wheels.empty() || b.kinematic == 1) return;
    b.raycaster = std::make_unique<VehicleRaycaster>(*this, b);
    // One slot per wheel lets castRay store its results by wheel index.
    b.raycaster->hits.assign(b.wheels.size(), nullptr);
    b.vehicle = std::make_unique<btRaycastVehicle>(b.tuning, b.body.get(), b.raycaster.get());
    // The axis numbers are right, up and forward: x, y and z.
    b.vehicle->setCoordinateSystem(0, 1, 2);
    for (size_t i = 0; i < b.wheels.size(); ++i) {
        WheelRec* w = b.wheels[i];
        const WheelCollider& wc = *w->wheel;
        w->index = static_cast<int>(i);
        btRaycastVehicle::btVehicleTuning tuning;
        // Bullet's default cap of 6000 is too low for heavy chassis: 4000 kg on four wheels
        // already needs about 9810 N each at rest under 9.81 m/s² gravity.
        tuning.m_maxSuspensionForce = 1e7f;
        b.vehicle->addWheel(connectionPoint(b, wc), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                            std::max(0.0f, wc.suspensionDistance), wc.radius, tuning, false);
    }
    // A sleeping chassis would not respond to motor torque, so it is kept awake while it has a
    // vehicle.
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    world->addAction(b.vehicle.get());
}

void PhysicsWorld::Impl::updateWheelsBefore(float dt) {
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (!b.vehicle) continue;
        // The floor keeps the divisions below finite for a massless chassis.
        const float mass = std::max(1e-4f, b.mass);
        for (size_t i = 0; i < b.wheels.size(); ++i) {
            const WheelCollider& wc = *b.wheels[i]->wheel;
            btWheelInfo& wi = b.vehicle->getWheelInfo(static_cast<int>(i));
            const float radius = std::max(0.01f, wc.radius);
            const float travel = std::max(0.0f, wc.suspensionDistance);
            // Wheel settings are read again on each call, so moving or tuning a wheel needs no
            // rebuild.
            wi.m_chassisConnectionPointCS = connectionPoint(b, wc);
            wi.m_wheelsRadius = radius;
            wi.m_suspensionRestLength1 = travel;
            // Bullet takes this one in centimetres, so 0.3 becomes 30.
            wi.m_maxSuspensionTravelCm = travel * 100;
            // Bullet multiplies suspension terms by the chassis mass.
            wi.m_suspensionStiffness = wc.suspensionSpring.spring / mass;
            // One damper value serves both directions. At mass 1000, a damper of 2000 is passed as
            // 2 and Bullet's multiplication restores it.
            wi.m_wheelsDampingCompression = wc.suspensionSpring.damper / mass;
            wi.m_wheelsDampingRelaxation = wc.suspensionSpring.damper / mass;
            wi.m_frictionSlip = wc.frictionSlip;
            wi.m_rollInfluence = wc.rollInfluence;
            wi.m_steering = glm::radians(wc.steerAngle);
            // Bullet ignores the brake while the engine pushes; a braking wheel does not drive.
            const bool braking = wc.brakeTorque > 0;
            // Torque over radius is the force at the ground: 300 at radius 0.5 gives 600.
            wi.m_engineForce = braking ? 0 : wc.motorTorque / radius;
            // Bullet reads the brake as the largest impulse for a step, hence the dt: torque 100
            // at radius 0.5 and dt 0.02 gives 4.
            wi.m_brake = braking ? wc.brakeTorque / radius * dt : 0;
        }
        // Restarting the count makes the next step's first ray fill slot 0.
        b.raycaster->calls = 0;
    }
}

void PhysicsWorld::Impl::updateWheelsAfter(float dt) {
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (!b.vehicle) continue;
        for (size_t i = 0; i < b.wheels.size(); ++i) {
            WheelRec& w = *b.wheels[i];
            const btWheelInfo& wi = b.vehicle->getWheelInfo(static_cast<int>(i));
            w.index = static_cast<int>(i);
            w.contact = wi.m_raycastInfo;
            w.suspensionForce = wi.m_wheelsSuspensionForce;
            w.wheel->grounded_ = wi.m_raycastInfo.m_isInContact;
            // Radians turned in the step become turns per minute: 0.2 in 0.02 s is 10 rad/s, about
            // 95.5 rpm. A zero dt gives 0.
            w.wheel->rpm_ =
                dt > 0 ? wi.m_deltaRotation / dt / (2 * std::numbers::pi_v<float>)*60 : 0;
            ColliderRec* ground = b.raycaster->hits[i];
            // Ground counts only if the ray found a collider and Bullet also reports contact.
            Collider* under = ground && wi.m_raycastInfo.m_isInContact ? ground->collider : nullptr;
            // The handle is replaced only when the ground changes, so a wheel resting on one
            // collider keeps its handle.
            if (w.ground.get() != under) w.ground = under ? under->handleAs<Collider>() : nullptr;
        }
    }
}

} // namespace fc
