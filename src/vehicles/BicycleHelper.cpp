/*
 * Seats the hero on a bicycle and takes them off again through chains of delayed calls. Entry
 * gives the hero a rider component, then EnableCar settles the hero's physics and EnableComponents
 * starts the riding kit; the exit cancels what is still pending and queues its own steps. riding_
 * holds from an accepted entry to the exit, while isCharacterOn holds only once the kit runs, and
 * without it the bicycle is stopped each frame.
 */
#include "vehicles/BicycleHelper.h"

#include "hero/ThirdPersonController.h"
#include "level/LevelSetupHelpers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kits/BicyclePedals.h"
#include "platform/kits/BicycleRider.h"
#include "platform/kits/BicycleSkids.h"
#include "platform/kits/BicycleSounds.h"
#include "platform/kits/BicycleSuspension.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/DriveView.h"

void BicycleHelper::describe(fc::ClassBuilder<BicycleHelper>& c) {
    using T = BicycleHelper;
    c.field("biker", &T::biker);
    c.field("pedals", &T::pedals);
    c.field("rearSuspension", &T::rearSuspension);
    c.field("sounds", &T::sounds);
    c.field("skids", &T::skids);
    c.field("character", &T::character);
    c.field("isCharacterOn", &T::isCharacterOn);
    c.op("GetIn", &T::GetIn);
    c.op("GetOut", &T::GetOut);
    c.op("GetInCycle", &T::GetInCycle);
    c.op("GetOutCycle", &T::GetOutCycle);
    c.op("EnableCar", &T::EnableCar);
    c.op("EnableIsKinematic", &T::EnableIsKinematic);
    c.op("EnableComponents", &T::EnableComponents);
    c.op("DisableCar", &T::DisableCar);
    c.op("StartGetOf", &T::StartGetOf);
}

void BicycleHelper::onStart() {
    SeatHelper::onStart();
    if (!biker)
        fc::logError(gameObject().name + ": BicycleHelper.biker is missing; it cannot be ridden");
    setKitOn(false);
}

// This is the rider on the hero, not the bicycle's own biker; it is null when there is no hero or
// the hero carries none.
fc::BicycleRider* BicycleHelper::heroRider() const {
    fc::GameObject* hero = heroObject();
    return hero ? hero->getComponent<fc::BicycleRider>() : nullptr;
}

void BicycleHelper::setKitOn(bool on) {
    if (fc::BicycleRider* r = heroRider()) r->setEnabled(on);
    if (fc::BicyclePedals* p = pedals.get()) p->setEnabled(on);
    if (fc::BicycleSuspension* s = rearSuspension.get()) s->setEnabled(on);
    if (fc::BicycleSounds* s = sounds.get()) s->setEnabled(on);
    if (fc::BicycleSkids* s = skids.get()) s->setEnabled(on);
}

void BicycleHelper::stopBicycle() {
    // A kinematic body is not moved by its velocities, so there is nothing to clear on it.
    if (fc::Rigidbody* b = rb.get(); b && !b->isKinematic) {
        b->setVelocity(fc::Vec3(0));
        b->setAngularVelocity(fc::Vec3(0));
    }
}

void BicycleHelper::GetInCycle() {
    ThirdPersonController* hero = controller.get();
    fc::BicycleRider* own = biker.get();
    if (!hero || !own || riding_) {
        if (!hero)
            fc::logError(gameObject().name + ": BicycleHelper has no hero; the entry is skipped");
        return;
    }
    // Seating can be refused. riding_ is set only afterwards, so a refused entry does not block
    // the next try.
    if (!seatHero()) return;
    riding_ = true;
    hero->gameObject().sendMessage("LoseAllWeapon");
    hero->isInVehical = true;
    hero->CancelRope();
    // The bicycle stays kinematic while the hero mounts; EnableComponents releases it 1.8 s later
    // (1.5 + 0.3).
    setCarKinematic(true);
    // The hero rides with a rider logic made from the bicycle's own; it starts at the end.
    fc::GameObject& h = hero->gameObject();
    fc::BicycleRider* rider = h.getComponent<fc::BicycleRider>();
    // A rider already on the hero is reused, so there are never two from here. Its settings are
    // copied from the bicycle on each entry, as the last ride may have been on another one.
    if (!rider) rider = h.addComponent<fc::BicycleRider>();
    rider->copySettings(*own);
    rider->distanceToPoint = kDistanceToPoint;
    rider->setEnabled(false);
    // Pedals, sounds and skids follow the hero's rider during the ride. The exit must point them
    // back to biker before that rider is destroyed.
    if (fc::BicyclePedals* p = pedals.get()) p->rider = rider->handleAs<fc::BicycleRider>();
    if (fc::BicycleSounds* s = sounds.get()) s->rider = rider->handleAs<fc::BicycleRider>();
    if (fc::BicycleSkids* s = skids.get()) s->rider = rider->handleAs<fc::BicycleRider>();
    driveview::toVehicle(switcher.get(), gameObject(), getInObj, {4.5f, 2.2f});
    animFloat("VehicleType", 6);
    animBool("GetIn", true);
    // Counted from the entry: the lerp runs from 0.4 to 1.1 s, EnableCar comes at 1.5, the hero
    // turns kinematic at 1.7 and the kit starts at 1.8.
    invoke("StartLerping", 0.4f);
    invoke("StopLerping", 1.1f);
    invoke("EnableCar", 1.5f);
}

void BicycleHelper::EnableCar() {
    if (ThirdPersonController* hero = controller.get()) {
        hero->IsDriving = true;
        hero->isInVehical = true;
    }
    invoke("EnableIsKinematic", 0.2f);
    setHeroColliderOn(false);
    setBonesOn(false);
    levelsetup::setShown(character, true);
    invoke("EnableComponents", 0.3f);
}

void BicycleHelper::EnableIsKinematic() {
    setHeroKinematic(true);
}

void BicycleHelper::EnableComponents() {
    // Guards the delayed call, so the kit cannot start for a hero who has already left.
    if (!riding_) return;
    setKitOn(true);
    setCarKinematic(false);
    isCharacterOn = true;
}

void BicycleHelper::GetOutCycle() {
    ThirdPersonController* hero = controller.get();
    if (!hero || !riding_) return;
    riding_ = false;
    // Drops the entry's pending steps: after an exit at 1 s, EnableCar must not arrive at 1.5.
    // StopLerping may be dropped too, so startLerping is cleared by hand. This has to come before
    // the exit queues its own calls.
    cancelInvokes();
    startLerping = false;
    // Done while the hero's rider still exists, since setKitOn reaches it through the hero.
    setKitOn(false);
    if (fc::BicyclePedals* p = pedals.get()) p->rider = biker;
    if (fc::BicycleSounds* s = sounds.get()) s->rider = biker;
    if (fc::BicycleSkids* s = skids.get()) s->rider = biker;
    if (fc::BicycleRider* r = heroRider()) engine().destroy(r);
    stopBicycle();
    if (fc::GameObject* entry = getInObj.get()) entry->setActive(true);
    setCarKinematic(true);
    hero->isInVehical = false;
    hero->IsDriving = false;
    isCharacterOn = false;
    unseatHero();
    hero->gameObject().setActive(true);
    driveview::toHero(switcher.get(), gameObject());
    // Counted from the exit: the GetIn flag clears at 0.2 s, the lerp runs from 1 to 1.7,
    // DisableCar returns the hero's physics at 1.6 and EnableBones follows at 3.6.
    invoke("StartGetOf", 0.2f);
    invoke("StartLerping", 1);
    invoke("DisableCar", 1.6f);
    invoke("StopLerping", 1.7f);
}

void BicycleHelper::StartGetOf() {
    animBool("GetIn", false);
}

void BicycleHelper::DisableCar() {
    // Must come before stopBicycle, which skips a kinematic body.
    setCarKinematic(false);
    stopBicycle();
    setHeroKinematic(false);
    setHeroColliderOn(true);
    invoke("EnableBones", 2);
}

void BicycleHelper::onFrame() {
    SeatHelper::onFrame();
    // Nobody on it: it does not roll away.
    if (!isCharacterOn) stopBicycle();
}
