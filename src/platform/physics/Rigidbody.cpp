/*
 * Carries the component's fields and calls over to the Bullet body held in its record. Velocity
 * setters and force calls first go through ready(), which brings that body up to date with the
 * scene structure and fields, and then wake it. Without a record, or on a kinematic body, those
 * calls do nothing, while velocity reads skip ready() and return zero if there is no record.
 * Enabling and disabling the component registers it with the physics world and takes it out again.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>

namespace fc {
namespace {

float massOf(const btRigidBody& b) {
    // Bullet keeps the inverse mass, and zero there means immovable, so that case must not be
    // divided. An inverse of 0.25 gives 4.
    return b.getInvMass() > 0 ? 1.0f / b.getInvMass() : 0.0f;
}

// World inertia tensor times v, with frozen (infinite) axes giving zero.
btVector3 inertiaTimes(const btRigidBody& b, const btVector3& v) {
    // The inverse inertia is a diagonal in the body's own axes, so v is turned into them (the
    // transpose of a rotation is its inverse), divided per axis and turned back. With an inverse
    // of 0.25 on x, a local x of 2 becomes 8.
    const btMatrix3x3& basis = b.getWorldTransform().getBasis();
    const btVector3 local = basis.transpose() * v;
    const btVector3& inv = b.getInvInertiaDiagLocal();
    auto part = [](float i, float x) { return i > 0 ? x / i : 0.0f; };
    return basis *
           btVector3(part(inv.x(), local.x()), part(inv.y(), local.y()), part(inv.z(), local.z()));
}

// The Bullet body with the current fields applied (mass set since the last step counts).
btRigidBody* ready(Rigidbody& rb) {
    if (!rb.rec()) return nullptr;
    PhysicsWorld::Impl& impl = rb.engine().service<PhysicsWorld>().impl();
    // Pending structure changes are placed before the fields are applied, and the record is read
    // again afterwards instead of being kept across the flush.
    impl.flushStructure();
    if (!rb.rec()) return nullptr;
    impl.applyBodyProperties(*rb.rec(), rb.engine().time().fixedDeltaTime);
    // A kinematic body comes back as null, so callers need one check to skip both cases.
    return rb.isKinematic ? nullptr : rb.rec()->body.get();
}

} // namespace

// The search starts at the object itself. A Rigidbody without a record is passed over, and the
// walk goes on to the ancestors.
BodyRec* liveBodyAbove(const Transform& start) {
    for (const Transform* t = &start; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->rec()) return rb->rec();
    return nullptr;
}

void Rigidbody::describe(ClassBuilder<Rigidbody>& c) {
    c.field("mass", &Rigidbody::mass);
    c.field("drag", &Rigidbody::drag);
    c.field("angularDrag", &Rigidbody::angularDrag);
    c.field("useGravity", &Rigidbody::useGravity);
    c.field("isKinematic", &Rigidbody::isKinematic);
    c.field("constraints", &Rigidbody::constraints);
    c.field("continuousCollision", &Rigidbody::continuousCollision);
    c.field("centerOfMass", &Rigidbody::centerOfMass);
    c.field("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass);
    c.op("WakeUp", &Rigidbody::WakeUp);
    c.op("Sleep", &Rigidbody::Sleep);
}

void Rigidbody::onEnable() {
    engine().service<PhysicsWorld>().addBody(*this);
}

void Rigidbody::onDisable() {
    // The lookup may find no world, and then there is nothing to leave.
    if (auto* w = engine().findService<PhysicsWorld>()) w->removeBody(*this);
}

Vec3 Rigidbody::velocity() const {
    return rec_ ? toVec(rec_->body->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::setVelocity(const Vec3& v) {
    btRigidBody* b = ready(*this);
    if (!b) return;
    b->setLinearVelocity(toBt(v));
    // A sleeping body is not moved by the step, so a new velocity would have no effect until
    // something else woke it.
    b->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return rec_ ? toVec(rec_->body->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    btRigidBody* b = ready(*this);
    if (!b) return;
    b->setAngularVelocity(toBt(w));
    b->activate(true);
}

float Rigidbody::speed() const {
    return glm::length(velocity());
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
    // Left on, the automatic mode would have the point computed from the colliders again.
    automaticCenterOfMass = false;
    centerOfMass = local;
}

Vec3 Rigidbody::worldCenterOfMass() const {
    // Scale is left out, as in BodyRec::com: an unrotated object at height 1 with scale 2 and a
    // local centre at 0.5 gives 1.5, not 2.
    return transform().position() + transform().rotation() * centerOfMass;
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
    if (!rec_) return Vec3(0);
    const btRigidBody& b = *rec_->body;
    // Bullet adds the spin's cross product with an offset from the centre of mass, not from the
    // object's origin. Spinning at (0, 2, 0), a point offset by (1, 0, 0) gains (0, 0, -2).
    return toVec(b.getVelocityInLocalPoint(toBt(worldPoint) - b.getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    btRigidBody* body = ready(*this);
    if (!body) return;
    btRigidBody& b = *body;
    b.activate(true);
    const btVector3 f = toBt(force);
    // Forces add up in Bullet until the step uses them, while impulses change the velocity at
    // once. The two modes that ignore mass multiply by it first to cancel Bullet's division: an
    // acceleration of 3 on mass 4 is applied as force 12.
    switch (mode) {
    case ForceMode::Force:
        b.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        b.applyCentralForce(f * massOf(b));
        break;
    case ForceMode::Impulse:
        b.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        b.applyCentralImpulse(f * massOf(b));
        break;
    }
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
    AddForce(transform().rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    btRigidBody* body = ready(*this);
    if (!body) return;
    btRigidBody& b = *body;
    b.activate(true);
    const btVector3 f = toBt(force);
    // The offset gives the push its torque, so a position at the centre of mass only moves the
    // body without turning it.
    const btVector3 rel = toBt(position) - b.getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        b.applyForce(f, rel);
        break;
    case ForceMode::Acceleration:
        // Scaling by mass cancels only for the linear part; the resulting spin still depends on
        // the inertia.
        b.applyForce(f * massOf(b), rel);
        break;
    case ForceMode::Impulse:
        b.applyImpulse(f, rel);
        break;
    case ForceMode::VelocityChange:
        b.applyImpulse(f * massOf(b), rel);
        break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* body = ready(*this);
    if (!body) return;
    btRigidBody& b = *body;
    b.activate(true);
    const btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force:
        b.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // Inertia takes the place of mass here, so Bullet's inverse inertia cancels out and the
        // requested angular acceleration remains.
        b.applyTorque(inertiaTimes(b, t));
        break;
    case ForceMode::Impulse:
        b.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        b.applyTorqueImpulse(inertiaTimes(b, t));
        break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (!ready(*this)) return;
    btVector3 lo, hi;
    rec_->body->getAabb(lo, hi);
    // A position inside the bounds is its own closest point, so the distance is zero and the force
    // is full.
    const Vec3 closest = glm::clamp(position, toVec(lo), toVec(hi));
    const float distance = glm::length(closest - position);
    if (radius > 0 && distance > radius) return;
    // At distance 4 of radius 10 the factor is 0.6, so a force of 100 pushes with 60.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    const Vec3 from = position - kUp * upwardsModifier;
    // Only the direction uses the lowered point; the fall-off above keeps the real position. With
    // the centre 3 to the side at equal height and a modifier of 4, the direction is 0.6 sideways
    // and 0.8 up.
    Vec3 dir = normalizedOrZero(worldCenterOfMass() - from);
    // A centre exactly on the lowered point gives no direction, so the push goes straight up.
    if (dir == Vec3(0)) dir = kUp;
    AddForce(dir * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vec3& position) {
    // Only the transform changes here; a kinematic body's new pose reaches Bullet at the next step
    // or syncTransforms().
    transform().setPosition(position);
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    transform().setRotation(rotation);
}

bool Rigidbody::isSleeping() const {
    // A body that is merely waiting to fall asleep still counts as awake.
    return rec_ && rec_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!rec_ || isKinematic) return;
    rec_->body->setLinearVelocity(btVector3(0, 0, 0));
    rec_->body->setAngularVelocity(btVector3(0, 0, 0));
    // The state is forced because Bullet's plain setter leaves DISABLE_DEACTIVATION in place,
    // which a chassis with wheels has.
    rec_->body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!rec_ || isKinematic) return;
    // A chassis with a vehicle gets back the state that rebuildVehicle gave it, so it does not
    // doze off. The activate call then resets the sleep timer and leaves that state alone.
    rec_->body->forceActivationState(rec_->vehicle ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    rec_->body->activate(true);
}

} // namespace fc
