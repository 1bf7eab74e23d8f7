/*
 * Connects a wheel component to the physics world and reports where the wheel is and what it
 * touches. Enabling adds the wheel to PhysicsWorld and disabling removes it. The contact and pose
 * queries read the WheelRec behind rec_, which nothing here assigns, so both also cope with a null
 * record.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace fc {

void WheelCollider::describe(ClassBuilder<WheelCollider>& c) {
    c.field("center", &WheelCollider::center);
    c.field("radius", &WheelCollider::radius);
    c.field("suspensionDistance", &WheelCollider::suspensionDistance);
    c.field("suspensionSpring", &WheelCollider::suspensionSpring);
    c.field("frictionSlip", &WheelCollider::frictionSlip);
    c.field("rollInfluence", &WheelCollider::rollInfluence);
    c.field("motorTorque", &WheelCollider::motorTorque);
    c.field("brakeTorque", &WheelCollider::brakeTorque);
    c.field("steerAngle", &WheelCollider::steerAngle);
}

void WheelCollider::onEnable() {
    grounded_ = false;
    rpm_ = 0;
    engine().service<PhysicsWorld>().addWheel(*this);
}

void WheelCollider::onDisable() {
    grounded_ = false;
    rpm_ = 0;
    if (auto* w = engine().findService<PhysicsWorld>()) w->removeWheel(*this);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_ || !rec_) return false;
    const auto& ri = rec_->contact;
    hit = WheelHit{};
    hit.point = toVec(ri.m_contactPointWS);
    hit.normal = toVec(ri.m_contactNormalWS);
    hit.sidewaysDir = -toVec(ri.m_wheelAxleWS);
    // With sidewaysDir (1,0,0) and normal (0,1,0) the cross product is (0,0,1). The axle need not
    // be at right angles to the normal, hence the normalizing.
    hit.forwardDir = normalizedOrZero(glm::cross(hit.sidewaysDir, hit.normal));
    hit.force = rec_->suspensionForce;
    hit.collider = rec_->ground.get();
    return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    BodyRec* b = rec_ ? rec_->body : nullptr;
    // Without a usable vehicle wheel the pose falls back to the object's own transform, with no
    // steering or rolling.
    if (!b || !b->vehicle || rec_->index < 0 || rec_->index >= b->vehicle->getNumWheels()) {
        position = transform().transformPoint(center);
        rotation = transform().rotation();
        return;
    }
    // Computed on demand: most wheels are never drawn in a step.
    b->vehicle->updateWheelTransform(rec_->index, false);
    const btWheelInfo& wi = b->vehicle->getWheelInfo(rec_->index);
    position = toVec(wi.m_worldTransform.getOrigin());
    const Quat chassis = glm::normalize(toQuat(b->body->getWorldTransform().getRotation()));
    // Applied right to left: roll about the axle, then steer, then turn with the chassis. Bullet's
    // roll is in radians, while angleAxis is given degrees here.
    rotation =
        chassis * angleAxis(steerAngle, kUp) * angleAxis(glm::degrees(wi.m_rotation), kRight);
}

} // namespace fc
