/*
 * Moves the hero in and out of a helicopter and turns an abandoned one into a wreck. GetInHeli
 * hides the hero and starts the engine; GetOutHeli undoes both and, when onFrame last found no
 * ground below, arms shouldDestroy. The next contact then runs crash, after which isDestroyed
 * blocks further entries. piloted_ pairs the two calls, so an exit without an entry does nothing.
 */
#include "vehicles/HelicopterHelper.h"

#include "hero/ThirdPersonController.h"
#include "level/LevelSetupHelpers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/kits/HelicopterFlight.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "vehicles/DriveView.h"
#include "vehicles/VehicalSwitcher.h"

using levelsetup::setShown;

void HelicopterHelper::describe(fc::ClassBuilder<HelicopterHelper>& c) {
    using T = HelicopterHelper;
    c.field("switcher", &T::switcher);
    c.field("getOutPos", &T::getOutPos);
    c.field("getInObj", &T::getInObj);
    c.field("onGround", &T::onGround);
    c.field("shouldDestroy", &T::shouldDestroy);
    c.field("isDestroyed", &T::isDestroyed);
    c.field("destroyEffect", &T::destroyEffect);
    c.field("heliMat", &T::heliMat);
    c.field("heliFan", &T::heliFan);
    c.field("heliRareFan", &T::heliRareFan);
    c.op("GetIn", &T::GetIn);
    c.op("GetOut", &T::GetOut);
    c.op("GetInHeli", &T::GetInHeli);
    c.op("GetOutHeli", &T::GetOutHeli);
}

void HelicopterHelper::onStart() {
    // A switcher set beforehand is kept; the scene search is the fallback. The hero is reached
    // through it, so without one both entry and exit stop early.
    if (!switcher)
        if (auto* s = engine().findFirst<VehicalSwitcher>())
            switcher = s->handleAs<VehicalSwitcher>();
    if (fc::MeshRenderer* m = heliMat.get()) m->setColor({1, 1, 1, 1});
}

fc::GameObject* HelicopterHelper::heroObject() const {
    VehicalSwitcher* s = switcher.get();
    return s ? s->character.get() : nullptr;
}

fc::HelicopterFlight* HelicopterHelper::flight() const {
    return gameObject().getComponent<fc::HelicopterFlight>();
}

fc::Rigidbody* HelicopterHelper::body() const {
    return gameObject().getComponent<fc::Rigidbody>();
}

void HelicopterHelper::GetInHeli() {
    fc::GameObject* hero = heroObject();
    if (!hero || isDestroyed) {
        if (!hero)
            fc::logError(gameObject().name +
                         ": HelicopterHelper has no hero; the entry is skipped");
        return;
    }
    auto* tpc = hero->getComponent<ThirdPersonController>();
    if (tpc) {
        tpc->CancelRope();
        tpc->isInVehical = true; // before hiding: the hero's reach keeps this helicopter
    }
    piloted_ = true;
    // Boarding again cancels a crash armed by an earlier exit in the air.
    shouldDestroy = false;
    driveview::toVehicle(switcher.get(), gameObject(), getInObj, {14, 5});
    hero->setActive(false);
    if (fc::HelicopterFlight* f = flight())
        f->engineOn = true;
    else
        fc::logError(gameObject().name +
                     ": HelicopterHelper has no HelicopterFlight; it cannot fly");
}

void HelicopterHelper::GetOutHeli() {
    fc::GameObject* hero = heroObject();
    if (!piloted_ || !hero) return;
    piloted_ = false;
    if (fc::HelicopterFlight* f = flight()) f->engineOn = false;
    if (fc::GameObject* out = getOutPos.get()) {
        // Just the heading of the exit point is used, so the hero stands upright even if the
        // helicopter is tilted: angles of (20, 90, 10) become (0, 90, 0).
        const fc::Vec3 e = out->transform().eulerAngles();
        hero->transform().setPositionAndRotation(out->transform().position(),
                                                 fc::fromEuler({0, e.y, 0}));
    } else {
        fc::logError(gameObject().name +
                     ": HelicopterHelper.getOutPos is missing; the hero leaves where it is");
    }
    hero->setActive(true);
    if (auto* tpc = hero->getComponent<ThirdPersonController>()) {
        tpc->isInVehical = false;
        // Speed left from before the ride is cleared, so the hero does not slide or fall away from
        // the exit point.
        if (fc::Rigidbody* b = tpc->rb.get()) b->setVelocity(fc::Vec3(0));
    }
    driveview::toHero(switcher.get(), gameObject());
    setShown(getInObj, true);
    // An exit on the ground leaves the flag as GetInHeli set it, false, so later bumps do no harm.
    if (!onGround) shouldDestroy = true;
}

void HelicopterHelper::onFrame() {
    const fc::Transform& t = transform();
    const fc::Vec3 down = -t.up();
    const fc::Vec3 from = t.position() + down; // one unit below the origin, clear of the skids
    fc::RaycastHit hit;
    auto& physics = engine().service<fc::PhysicsWorld>();
    fc::Rigidbody* b = body();
    // The ray skips the helicopter's own body, which would otherwise be able to count as ground.
    // It starts 1 unit down and runs for 4, so ground up to 5 units from the origin counts,
    // measured along the helicopter's own down axis and not the world's.
    onGround = b ? physics.raycastIgnoring(*b, from, down, hit, kGroundRay)
                 : physics.raycast(from, down, hit, kGroundRay);
}

void HelicopterHelper::onContactEnter(const fc::Contact&) {
    // The isDestroyed test keeps later contacts of the wreck from running the crash again.
    if (shouldDestroy && !isDestroyed) crash();
}

void HelicopterHelper::crash() {
    isDestroyed = true;
    setShown(destroyEffect, true);
    if (fc::MeshRenderer* m = heliMat.get()) m->setColor({0, 0, 0, 1});
    setShown(getInObj, false);
    setShown(heliFan, false);
    setShown(heliRareFan, false);
    // The wreck becomes kinematic, so forces and gravity no longer move it from where it hit.
    if (fc::Rigidbody* b = body()) b->isKinematic = true;
    if (VehicalSwitcher* s = switcher.get()) setShown(s->getInButton, false);
}
