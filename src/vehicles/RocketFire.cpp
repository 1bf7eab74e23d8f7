/*
 * Launches homing rockets along the pod's aim ray and paces the shots. FireRocket hands the ray's
 * hit point to the new rocket and sets `timer`, which onFrame runs down until the next shot may
 * go. The fire effect is shown with the launch and hidden by a delayed call.
 */
#include "vehicles/RocketFire.h"

#include "level/LevelSetupHelpers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/Rocket.h"

void RocketFire::describe(fc::ClassBuilder<RocketFire>& c) {
    using T = RocketFire;
    c.field("rocketFirePoint", &T::rocketFirePoint);
    c.field("rocketPrefab", &T::rocketPrefab);
    c.field("rocketfireEffect", &T::rocketfireEffect);
    c.field("timer", &T::timer);
    c.op("FireRocket", &T::FireRocket);
    c.op("DisableRocketFireEffect", &T::DisableRocketFireEffect);
}

void RocketFire::onFrame() {
    // The last step may take `timer` a little below zero, which FireRocket treats as ready.
    if (timer > 0) timer -= time().deltaTime;
}

void RocketFire::FireRocket() {
    // Switched on only while its vehicle is driven: the shared fire button of the vehicle
    // controls reaches the pods of vehicles standing idle too.
    if (!isActiveAndEnabled() || timer > 0) return;
    const fc::GameObject* point = rocketFirePoint.get();
    if (!point || !rocketPrefab) {
        fc::logError(gameObject().name + ": RocketFire needs rocketFirePoint and rocketPrefab");
        return;
    }
    const fc::Vec3 from = point->transform().position();
    const fc::Vec3 dir = point->transform().forward();
    fc::RaycastHit hit;
    auto& physics = engine().service<fc::PhysicsWorld>();
    // The pod must not aim at its own vehicle.
    const auto* own = gameObject().getComponentInParent<fc::Rigidbody>();
    const bool found =
        own ? physics.raycastIgnoring(*own, from, dir, hit, kRange, fc::kAllLayers,
                                      fc::QueryTriggers::Ignore)
            : physics.raycast(from, dir, hit, kRange, fc::kAllLayers, fc::QueryTriggers::Ignore);
    // A miss returns before `timer` is set, so it costs no reload.
    if (!found) return;
    fc::GameObject* r = engine().instantiate(rocketPrefab, from, point->transform().rotation());
    // A rocket's `hitPos` defaults to the world origin, so it needs the real target here.
    if (auto* rocket = r ? r->getComponent<Rocket>() : nullptr) rocket->hitPos = hit.point;
    timer = kReload;
    levelsetup::setShown(rocketfireEffect, true);
    // At 0.8 s the effect is hidden before the 1 s reload ends, so the next shot can show it
    // afresh.
    invoke("DisableRocketFireEffect", kEffectTime);
}

void RocketFire::DisableRocketFireEffect() {
    levelsetup::setShown(rocketfireEffect, false);
}
