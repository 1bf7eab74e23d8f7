/*
 * Flies a pooled shell that ends on its first impact or when its time runs out. onPhysicsStep()
 * sweeps the path since the last step and onContactEnter() takes physics contacts; both go to
 * Hit(), which shows the effect, deals damage and deactivates the shell for reuse.
 */
#include "vehicles/Projectile.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "vehicles/ArmourDamage.h"
#include "world/ObjectPooler.h"

void Projectile::describe(fc::ClassBuilder<Projectile>& c) {
    using T = Projectile;
    c.field("projectileDestroyTime", &T::projectileDestroyTime);
    c.field("hitPrefab", &T::hitPrefab);
    c.field("impactStringTag", &T::impactStringTag);
    c.field("hitDestroyTime", &T::hitDestroyTime);
    c.op("DisableAfterTime", &T::DisableAfterTime);
}

void Projectile::onEnable() {
    hit_ = false;
    // A reused shell still holds its last flight's values. Without this reset the first sweep
    // would start at the old end point, and a leftover timer could cut the new flight short.
    lastPosition_ = transform().position();
    cancelInvokes();
    invoke("DisableAfterTime", kLifeTime);
}

void Projectile::DisableAfterTime() {
    gameObject().setActive(false);
}

void Projectile::onPhysicsStep() {
    const fc::Vec3 now = transform().position();
    const fc::Vec3 d = now - lastPosition_;
    const float len = glm::length(d);
    fc::RaycastHit hit;
    const fc::Rigidbody* own = gameObject().getComponent<fc::Rigidbody>();
    auto& physics = engine().service<fc::PhysicsWorld>();
    // The ray covers the distance moved, so a shell going 2 units per step can't skip a thin wall.
    // The length floor also avoids dividing by zero when the shell is at rest.
    if (len > 1e-4f && own &&
        physics.raycastIgnoring(*own, lastPosition_, d / len, hit, len, fc::kAllLayers,
                                fc::QueryTriggers::Ignore) &&
        hit.collider)
        Hit(&hit.collider->gameObject(), hit.point);
    lastPosition_ = transform().position();
}

void Projectile::onContactEnter(const fc::Contact& contact) {
    Hit(contact.gameObject,
        contact.points.empty() ? transform().position() : contact.points.front().point);
}

void Projectile::Hit(fc::GameObject* target, const fc::Vec3& point) {
    if (hit_ || !gameObject().activeInHierarchy()) return;
    // The sweep and a contact can report the same impact; the flag lets only the first one deal
    // damage.
    hit_ = true;
    if (ObjectPooler* pool = ObjectPooler::Instance())
        if (!impactStringTag.empty()) {
            // The effect's up axis along the shell's flight.
            const fc::Quat q = fc::fromToRotation(fc::kUp, transform().forward());
            if (fc::GameObject* fx = pool->SpawnFromPool(impactStringTag, point, q)) {
                // Switching off and on restarts an effect that the pool hands back still active.
                fx->setActive(false);
                fx->setActive(true);
                for (auto* ps : fx->getComponentsInChildren<fc::ParticleSystem>())
                    ps->play();
            }
        }
    if (target) armour::hurt(*target, kDamage);
    gameObject().setActive(false);
}
