/*
 * Links a collider component to its record in the physics world. Enabling adds the collider and
 * disabling removes it; in between, body lookups and bounds read the record and cope with its
 * absence.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace fc {

void Collider::describe(ClassBuilder<Collider>& c) {
    c.field("center", &Collider::center);
    c.field("isTrigger", &Collider::isTrigger);
    c.field("material", &Collider::material);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A dirty record may name an outdated body, so the hierarchy is searched instead.
    if (rec_ && !rec_->dirty) return rec_->body ? rec_->body->rb : nullptr;
    BodyRec* b = liveBodyAbove(transform());
    return b ? b->rb : nullptr;
}

void Collider::bounds(Vec3& min, Vec3& max) const {
    min = max = Vec3(0);
    if (!rec_ || !rec_->shape) return;
    btVector3 lo, hi;
    rec_->shape->getAabb(scenePose(*rec_), lo, hi);
    min = toVec(lo);
    max = toVec(hi);
}

void Collider::markChanged() {
    if (rec_) rec_->transformChanged();
}

void Collider::onEnable() {
    engine().service<PhysicsWorld>().addCollider(*this);
}

void Collider::onDisable() {
    // Unlike onEnable(), this accepts that there may be no world.
    if (auto* w = engine().findService<PhysicsWorld>()) w->removeCollider(*this);
}

} // namespace fc
