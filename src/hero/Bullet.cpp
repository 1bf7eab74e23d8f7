/*
 * Flies a bullet by one of three movement types and turns its first hit into effects and removal.
 * Each physics step casts a ray along the path about to be covered, so a fast bullet does not skip
 * thin objects. A ray hit only parks the bullet on the surface; onTriggerEnter can then finish it,
 * and a step count is the fallback. Both ways meet in HitSomething, where hit_ makes sure only the
 * first one counts.
 */
#include "hero/Bullet.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "world/DestroyBuilding.h"

#include <algorithm>

namespace {

constexpr float kImpactLifetime = 2;    // seconds
constexpr float kHoleLifetime = 10;     // seconds
constexpr float kHoleLift = 0.001f;     // units off the surface
constexpr float kFinalPointWait = 0.2f; // seconds a bullet lingers at its final point
// Steps a bullet stopped by its own sweep waits for the trigger report before it acts on
// the sweep's hit itself (the physics step reports the overlap the step after the stop).
constexpr int kSweepReportSteps = 2;

} // namespace

void Bullet::describe(fc::ClassBuilder<Bullet>& c) {
    using T = Bullet;
    c.field("BulletVelocity", &T::BulletVelocity);
    c.field("MovementType", &T::MovementType);
    c.field("FinalPoint", &T::FinalPoint);
    c.field("DestroyBulletRotation", &T::DestroyBulletRotation);
    c.field("DestroyBulletParticle", &T::DestroyBulletParticle);
    c.field("BulletHole", &T::BulletHole);
    c.field("isRocket", &T::isRocket);
    c.field("rocketBlastEffect", &T::rocketBlastEffect);
}

void Bullet::onStart() {
    fc::Rigidbody* body = gameObject().getComponent<fc::Rigidbody>();
    if (!body) return;
    body->continuousCollision = true;
    const bool physics = MovementType == BulletMovementType::Physics;
    body->useGravity = physics;
    // The other two types set their own position each step, so the body must add no speed of its
    // own.
    body->setVelocity(physics ? transform().forward() * BulletVelocity : fc::Vec3(0));
}

// Climbs from the object to the root, so an untagged hand collider under a Player root is ignored
// too. The Bullet tag counts only on the object itself.
bool Bullet::ignores(const fc::GameObject& o) const {
    if (o.compareTag("Bullet") || o.compareTag("Player")) return true;
    for (const fc::Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().compareTag("Player")) return true; // the hero's own parts
    return false;
}

void Bullet::onPhysicsStep() {
    if (hit_) return;
    const float dt = time().deltaTime;
    fc::Transform& t = transform();
    if (stepsAtStop_ >= 0) {
        // Parking sets the count to 0; the next step makes it 1 and waits, the one after makes it
        // 2 and acts. If the target has gone by then, the bullet is removed without effects.
        if (++stepsAtStop_ < kSweepReportSteps) return;
        if (fc::GameObject* o = stoppedAt_.get())
            HitSomething(*o, stopPoint_, stopNormal_);
        else
            engine().destroy(&gameObject());
        hit_ = true;
        return;
    }
    const fc::Vec3 from = t.position();
    fc::Vec3 to = from;
    fc::Rigidbody* body = gameObject().getComponent<fc::Rigidbody>();
    switch (MovementType) {
    case BulletMovementType::Physics:
        to = from + (body ? body->velocity() : t.forward() * BulletVelocity) * dt;
        break;
    case BulletMovementType::Calculated:
        if (hasFinalPoint()) {
            const fc::Vec3 d = FinalPoint - from;
            const float left = glm::length(d);
            const float step = BulletVelocity * dt;
            // With 3 units left and a step of 2 the bullet moves 2; the 1 then left is within a
            // step, so it lands on FinalPoint without overshooting. At a distance of 0 the same
            // branch avoids the division.
            to = left <= step ? FinalPoint : from + d / left * step;
        } else {
            to = from + t.forward() * BulletVelocity * dt;
        }
        break;
    case BulletMovementType::Teleport:
        to = hasFinalPoint() ? FinalPoint : from + t.forward() * BulletVelocity * dt;
        break;
    }

    const fc::Vec3 path = to - from;
    const float length = glm::length(path);
    if (length > 1e-5f) {
        // Trigger volumes are left out. The first hit that is not ignored is taken, which relies
        // on the hits coming nearest first.
        for (const fc::RaycastHit& h : engine().service<fc::PhysicsWorld>().raycastAll(
                 from, path / length, length, fc::kAllLayers, fc::QueryTriggers::Ignore)) {
            if (!h.gameObject || ignores(*h.gameObject) || h.gameObject == &gameObject()) continue;
            // Stop on the surface; the overlap is reported to both sides at the next step.
            t.setPosition(h.point);
            if (body) body->setVelocity(fc::Vec3(0));
            stoppedAt_ = h.gameObject->handle();
            stopPoint_ = h.point;
            stopNormal_ = h.normal;
            stepsAtStop_ = 0;
            return;
        }
    }
    // A Physics bullet is moved by its body; setting the position as well would move it twice.
    if (MovementType != BulletMovementType::Physics) t.setPosition(to);
    if (hasFinalPoint() && !reachedFinal_ && glm::length(to - FinalPoint) < 1e-3f) {
        reachedFinal_ = true;
        engine().destroy(&gameObject(), kFinalPointWait);
    }
}

void Bullet::onTriggerEnter(fc::Collider& other) {
    fc::GameObject& o = other.gameObject();
    if (hit_ || ignores(o)) return;
    // The stored point and normal belong only to the object the ray stopped at; another object
    // gets the bullet's own position.
    const bool stoppedHere = stepsAtStop_ >= 0 && stoppedAt_.get() == &o;
    HitSomething(o, stoppedHere ? stopPoint_ : transform().position(),
                 stoppedHere ? stopNormal_ : DestroyBulletRotation);
}

void Bullet::HitSomething(fc::GameObject& other, const fc::Vec3& point, const fc::Vec3& normal) {
    hit_ = true;
    fc::Engine& e = engine();
    const fc::Vec3 at = hasFinalPoint() ? FinalPoint : transform().position();
    // A non-zero DestroyBulletRotation wins over the hit's normal; with both zero the effects take
    // the bullet's own rotation.
    const fc::Vec3 n = DestroyBulletRotation != fc::Vec3(0) ? DestroyBulletRotation : normal;
    const fc::Quat facing =
        glm::length(n) > 1e-5f ? fc::lookRotation(glm::normalize(n)) : transform().rotation();
    if (DestroyBulletParticle)
        if (fc::GameObject* fx = e.instantiate(DestroyBulletParticle, at, facing))
            e.destroy(fx, kImpactLifetime);
    if (isRocket) {
        if (rocketBlastEffect)
            if (fc::GameObject* fx = e.instantiate(rocketBlastEffect, at, facing))
                e.destroy(fx, kImpactLifetime);
        if (auto* building = other.getComponentInParent<DestroyBuilding>()) building->DestroyNow();
    }
    // A rocket may just have brought the building down, so the target is checked before a hole is
    // attached to it.
    if (MovementType != BulletMovementType::Physics && BulletHole && !other.isBeingDestroyed()) {
        const fc::Vec3 lift = glm::length(n) > 1e-5f ? glm::normalize(n) * kHoleLift : fc::Vec3(0);
        if (fc::GameObject* hole = e.instantiate(BulletHole, point + lift, facing)) {
            hole->transform().setParent(&other.transform(), true);
            e.destroy(hole, kHoleLifetime);
        }
    }
    e.destroy(&gameObject());
}
