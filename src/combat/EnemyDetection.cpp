/*
 * Turns the player's steering into a world direction and casts a sphere along it to choose the
 * enemy the hero is aiming at. The hero's stick values are read against the main camera's
 * flattened axes, and the result is kept in `inputDirection`. A living enemy that is hit becomes
 * `currentTarget`. That target stays through frames that hit nothing, until another enemy replaces
 * it or SetCurrentTarget clears it.
 */
#include "combat/EnemyDetection.h"

#include "combat/CombatScript.h"
#include "combat/EnemyScript.h"
#include "hero/ThirdPersonController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace {

// Flat and normalised; shorter than 1e-5 reads as no direction at all.
fc::Vec3 detectorFlat(fc::Vec3 v) {
    v.y = 0;
    const float n = glm::length(v);
    return n < 1e-5f ? fc::Vec3(0) : v / n;
}

} // namespace

void EnemyDetection::describe(fc::ClassBuilder<EnemyDetection>& c) {
    using T = EnemyDetection;
    c.field("enemyManager", &T::enemyManager);
    c.field("combatScript", &T::combatScript);
    c.field("controller", &T::controller);
    c.field("layerMask", &T::layerMask);
    c.field("inputDirection", &T::inputDirection);
    c.field("currentTarget", &T::currentTarget);
    c.field("cam", &T::cam);
}

void EnemyDetection::SetCurrentTarget(EnemyScript* target) {
    currentTarget = target ? target->handleAs<EnemyScript>() : fc::Handle<EnemyScript>();
}

// A failed lookup leaves the handle as it was. Without a controller onFrame casts nothing.
void EnemyDetection::onStart() {
    if (auto* c = gameObject().getComponentInParent<CombatScript>())
        combatScript = c->handleAs<CombatScript>();
    if (auto* h = gameObject().getComponentInParent<ThirdPersonController>())
        controller = h->handleAs<ThirdPersonController>();
}

void EnemyDetection::onFrame() {
    const fc::Camera* view = fc::Camera::main(engine());
    const ThirdPersonController* hero = controller.get();
    if (!view || !hero) {
        inputDirection = fc::Vec3(0);
        return;
    }
    const fc::Vec3 forward = detectorFlat(view->transform().forward());
    const fc::Vec3 right = detectorFlat(view->transform().right());
    // Normalising the sum makes a diagonal no longer than a straight push: stick (1, 1) gives
    // length 1.41, then 1. InputMagnitude is therefore about 1, or 0 when centred.
    inputDirection = detectorFlat(forward * hero->VerticalY + right * hero->HorizontalX);
    // With the stick centred there is no direction to cast along.
    if (InputMagnitude() == 0) return;
    fc::RaycastHit hit;
    if (!engine().service<fc::PhysicsWorld>().sphereCast(transform().position(), kRadius,
                                                         inputDirection, hit, kReach,
                                                         static_cast<uint32_t>(layerMask)))
        return;
    if (!hit.collider) return;
    // An enemy with no health left is passed over, and the previous target is kept.
    if (EnemyScript* e = hit.collider->gameObject().getComponent<EnemyScript>(); e && e->health > 0)
        SetCurrentTarget(e);
}
